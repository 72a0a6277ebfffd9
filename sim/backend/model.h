// The platform model: the SDK stand-in's second face. Configured by a
// profile (profile.h), it answers every SDK operation as the platform
// would, from the profile's data and what the game stored: the local player
// and other users, achievements, statistics, leaderboards, stored files,
// platform facts and the word filter. Each asynchronous answer is an event
// due a latency after its request and delivered by the first RailFireEvents
// at or after that time, never inside the request; its effect (an upload, a
// store) happens when it is delivered. Only what the game stored is kept, in
// a state folder that every instance of the game shares (state_store.h);
// everything else is the profile's at every start. Faults of the profile
// fail an export's operation, hold back its answer, take the platform
// offline or ask for a restart; a mistake of the game is said once in the log.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/backend/backend_state.h"
#include "sim/backend/board.h"
#include "sim/backend/profile.h"
#include "sim/backend/state_store.h"
#include "sim/backend/word_filter.h"

namespace sim {

// The platform state that the model posts (SDK event 2) when it goes offline.
constexpr std::int32_t kOfflineState = 2;

class Model {
 public:
  Model(Profile profile, bool manual_clock, std::string state_folder_override);

  // Kestrane's export `name` is called: a fault's call numbers count the
  // calls of its export, whether or not they reach the platform.
  void export_called(std::string_view name);
  // One SDK operation (the call as the stand-in logs it), answered.
  void answer(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  // The object that the last answer made, numbered by the stand-in; and one
  // given back.
  void object_created(std::uint32_t object);
  void object_released(std::uint32_t object);
  // RailFireEvents: the answers due by now, in the order they fell due.
  void deliver_due(std::deque<QueuedEvent>& firing);
  // RailFinalize: the session ends, and the next RailInitialize starts a new
  // one (model.cpp, at its end).
  void shutdown();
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
    // The order of the heap: the first due, then the first asked, on top.
    static bool later(const Pending& a, const Pending& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  };
  // An object handed out, by the number the stand-in gave it.
  struct Bound {
    std::string kind;
    std::uint64_t player = 0;    // achievements, statistics
    std::string name;            // leaderboard, file
    bool loaded = false;         // its request was answered with success
    bool writing = false;        // a file created for writing
    bool written = false;        // ... and stored at least once
    std::string content;         // a file: as opened, or as written so far
    std::vector<std::pair<BoardEntry, std::int32_t>> held;  // entries: the last download's, with their ranks
  };
  // What one session of the game holds, from RailInitialize on (the
  // platform's data and what was stored are not part of it).
  struct Session {
    std::uint64_t game_id = 0;
    bool initialized = false;
    std::uint64_t initialized_at = 0;
    std::optional<std::uint64_t> offline_at;
    std::map<std::string, std::uint32_t, std::less<>> calls;  // calls so far, per export
    const std::string* current = nullptr;                       // the export called last (a key of calls)
    std::vector<Pending> pending;  // a heap (Pending::later)
    std::uint64_t order = 0;
    std::map<std::uint32_t, Bound> objects;
    std::optional<Bound> next_object;  // what the object made after this answer is
    // The local player's achievements and statistics once loaded: the
    // profile's, what was stored over them, and the game's changes, which a
    // store keeps.
    std::map<std::string, StoredAchievement> achievements;
    std::map<std::string, StoredStat> stats;
    std::set<std::string> changed_achievements, changed_stats;
  };

  std::uint64_t now_ms() const;
  // Not logged in, or offline by `at`: requests are answered with failure.
  bool unavailable(std::uint64_t at) const;
  Decision decide(std::string_view export_name) const;
  void schedule(const Decision& d, Maker make, std::uint64_t delay_ms);
  void schedule(const Decision& d, Maker make) { schedule(d, std::move(make), p_.latency_ms); }
  // An answer that makes `object`'s values readable when it succeeds; it
  // fails when the player asked about is not `exists`; `loaded` follows success.
  void schedule_load(const Decision& d, std::uint32_t object, std::string tag, std::int32_t event_id, bool exists,
                     std::function<void()> loaded = {});
  void bind_next(Bound bound) { s_.next_object = std::move(bound); }
  Bound* bound(std::uint32_t object);
  bool known_player(std::uint64_t id) const { return id == p_.player_id || p_.users.count(id) != 0; }
  // A mistake of the game, said once.
  void say_once(const std::string& message);
  // An achievement or statistic named that the profile does not hold.
  bool known_or_said(bool known, const char* export_name, const std::string& name, const char* section);

  void entry_point(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void player_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void achievement_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void statistic_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void leaderboard_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void storage_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void utils_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out);
  void answer_text(SimAnswer& out, std::string_view text);

  // The local player's achievements and statistics: the profile's, with
  // what was stored over them; a store of the game's changes.
  void load_achievements();
  void load_stats();
  bool store_achievements();
  bool store_stats();
  // Leaderboards: the board as stored now, an upload kept, a range fetched.
  void refresh(const std::string& name, Board& board);
  bool upload(const std::string& name, std::int32_t kind, double score, const std::string& extra_info, const char* what);
  void fetch(Bound& entries, const Board& board, std::uint64_t player, std::int32_t kind, std::int32_t start,
             std::int32_t end, bool around_player) const;
  // A cloud file's content as the player has it now; none when there is no such file.
  std::optional<std::string> file(const std::string& name);
  bool store_file(const std::string& name, const std::string& content, const char* what);

  // The state folder: the override, the profile's, or the player's default.
  std::wstring state_folder() const;
  std::unique_ptr<StateStore> make_store();

  Profile p_;
  bool manual_clock_;
  std::string state_folder_override_;
  std::uint64_t manual_now_ = 0;
  std::int64_t real_start_ms_ = 0;
  std::uint32_t server_time_at_start_ = 0;

  std::map<std::string, Board> boards_;
  WordFilter filter_;
  std::vector<std::uint64_t> friends_;  // and the player: the leaderboards' friends scope
  std::unique_ptr<StateStore> store_;   // made by RailInitialize; until then it keeps nothing
  std::set<std::string> said_;
  std::string answer_text_;  // backing store of an answer's text
  Session s_;
};

}  // namespace sim
