// The platform model: the SDK stand-in's second face. Configured by a
// profile (profile.h), it answers every SDK operation as the platform
// would, from the profile's data and what the game changed: the local player
// and other users, achievements, statistics, leaderboards, stored files,
// platform facts and the word filter. Each asynchronous answer is an event
// due a latency after its request and delivered by the first RailFireEvents
// at or after that time, never inside the request; its effect (an upload, a
// store) happens when it is delivered. What the game stored persists in a
// state folder (model_store.cpp). Faults of the profile fail an export's
// operation, hold back its answer, take the platform offline or ask for a
// restart.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/backend/backend_state.h"
#include "sim/backend/profile.h"

namespace sim {

// The platform state that the model posts (SDK event 2) when it goes offline.
constexpr std::int32_t kOfflineState = 2;

class Model {
 public:
  Model(Profile profile, bool manual_clock, std::string state_folder_override);

  // One SDK operation (the call as the stand-in logs it), answered.
  void answer(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  // RailFireEvents: the answers due by now, in the order they fell due.
  void deliver_due(std::deque<QueuedEvent>& firing);
  // RailFinalize: the session ends, and the next RailInitialize starts a new
  // one (model.cpp, at its end).
  void shutdown();
  // An object was given back: what the model knew of it goes.
  void object_released(std::uint32_t object) { objects_.erase(object); }
  // The manual clock moves on; the real one is waited for.
  void advance_ms(std::uint32_t ms) { manual_now_ += ms; }
  void wait_ms(std::uint32_t ms);

 private:
  // What the profile's faults make of one call of an export.
  struct Decision {
    bool fail = false;
    bool never = false;
  };
  using Maker = std::function<void(QueuedEvent& event, bool failed)>;
  struct Pending {
    std::uint64_t due;
    std::uint64_t order;
    bool fail;
    Maker make;
  };
  // An object handed out, by the number the stand-in gave it.
  struct Bound {
    std::string kind;
    std::uint64_t player = 0;    // achievements, statistics
    std::string name;            // leaderboard, file
    bool loaded = false;         // its request was answered with success
    std::uint32_t requests = 0;  // global objects: the first is the set-up's
    bool writing = false;        // a file created for writing
    std::vector<BoardEntry> held;  // entries: what the last download fetched
    std::vector<std::int32_t> held_ranks;
  };
  // What the game stored, as the state folder keeps it.
  struct Stored {
    std::map<std::string, AchievementInfo> achievements;
    std::map<std::string, StatInfo> stats;
    std::map<std::string, BoardInfo> boards;
    std::map<std::string, std::string> files;
    bool has_achievements = false, has_stats = false, has_boards = false, has_files = false;
  };

  std::uint64_t now_ms() const;
  // Not logged in, or offline by `at`: requests are answered with failure.
  bool unavailable(std::uint64_t at) const;
  Decision decide(const std::string& export_name);
  void schedule(const Decision& d, Maker make, std::uint64_t delay_ms);
  void schedule(const Decision& d, Maker make) { schedule(d, std::move(make), p_.latency_ms); }
  // An answer that makes `object`'s values readable when it succeeds; it
  // fails when the player asked about is not `exists`.
  void schedule_load(const Decision& d, std::uint32_t object, std::string tag, std::int32_t event_id, bool exists);
  // A player's achievements or statistics asked for. The game's own set-up
  // asks with no tag, and the global request that follows shares its
  // decision (`setup`).
  void request_player_data(const CallRecord& call, const Bound& self, std::string tag, const char* setup_export,
                           const char* other_export, std::int32_t event_id, std::optional<Decision>& setup);
  void bind_next(Bound bound);
  Bound* bound(std::uint32_t object);
  bool known_player(std::uint64_t id) const { return id == p_.player_id || p_.users.count(id) != 0; }

  void entry_point(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void player_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void achievement_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void statistic_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void leaderboard_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void storage_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void utils_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);

  // Leaderboards: the entries ranked, the upload applied, a range fetched.
  std::vector<BoardEntry> ranked(const BoardInfo& board) const;
  void upload(const std::string& board, std::int32_t kind, double score, const std::string& extra_info);
  void fetch(Bound& entries, std::uint64_t player, std::int32_t kind, std::int32_t start, std::int32_t end,
             bool around_player);

  // The state folder (model_store.cpp).
  void load_stored();
  void save_stored();
  std::wstring state_folder() const;

  Profile p_;
  bool manual_clock_;
  std::string state_folder_override_;
  std::uint64_t manual_now_ = 0;
  std::int64_t real_start_ms_ = 0;
  std::uint32_t server_time_at_start_ = 0;

  std::uint64_t game_id_ = 0;
  bool initialized_ = false;
  std::uint64_t initialized_at_ = 0;
  std::optional<std::uint64_t> offline_at_;

  std::map<std::string, std::uint32_t> calls_;  // calls so far, per export
  std::optional<Decision> achievements_setup_, stats_setup_;
  std::vector<Pending> pending_;
  std::uint64_t order_ = 0;
  std::map<std::uint32_t, Bound> objects_;
  Stored stored_;
};

}  // namespace sim
