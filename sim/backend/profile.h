// The profile of the development backend's platform model: what a game
// developer writes by hand to describe the platform a game meets in an IDE
// run (docs/dev-backend.md holds every section and key). read_profile checks
// all of it, so that the model never meets a value it cannot use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

struct UserInfo {
  std::string name;
  std::uint32_t level = 1;
  std::string avatar;
  bool is_friend = false;               // other users only
  std::set<std::string> achieved;       // other users only
  std::map<std::string, double> stats;  // other users only
};

struct AchievementInfo {
  bool unlocked = false;
  std::uint32_t progress = 0;
  std::uint32_t max = 0;  // 0: not a progress achievement
  double global_percent = 0;
  std::string info;  // what the information query answers
};

struct StatInfo {
  double value = 0;
  double global = 0;
};

struct BoardEntry {
  std::uint64_t player = 0;
  double score = 0;
  std::string extra_info;
};

// A leaderboard of the profile. Its entries' extra infos lie one after the
// other in one text: a board of many entries is a few blocks, not one an
// entry.
struct BoardInfo {
  struct Entry {
    std::uint64_t player = 0;
    double score = 0;
    std::uint32_t extra_at = 0;  // in extra_infos (a profile holds at most 64 MB)
    std::uint32_t extra_size = 0;
  };
  bool ascending = false;      // lowest score first
  std::vector<Entry> entries;  // in the profile's order: who ranks first among equal scores
  std::string extra_infos;
  std::vector<std::uint32_t> by_player;  // the entries' indices sorted by player (one each)

  void add(std::uint64_t player, double score, std::string_view extra_info) {
    entries.push_back({player, score, static_cast<std::uint32_t>(extra_infos.size()),
                       static_cast<std::uint32_t>(extra_info.size())});
    extra_infos += extra_info;
  }
  std::string_view extra_info(const Entry& e) const {
    return std::string_view(extra_infos).substr(e.extra_at, e.extra_size);
  }
};

// Named things of a profile (achievements, statistics, files): kept in the
// profile's order, with their indices sorted by name once, and looked up as
// in a map. (A profile may hold many: one block for all, not a node each.)
template <class T>
struct Named {
  using Item = std::pair<std::string, T>;
  using const_iterator = typename std::vector<Item>::const_iterator;
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }
  std::size_t size() const { return items.size(); }
  const_iterator find(std::string_view name) const {
    const auto at = place(name);
    return at != by_name.end() && items[*at].first == name ? items.begin() + *at : end();
  }
  std::size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }
  // The item of that name, added if it is not there (a profile made in code).
  T& operator[](std::string_view name) {
    const auto at = place(name);
    if (at != by_name.end() && items[*at].first == name) return items[*at].second;
    by_name.insert(at, static_cast<std::uint32_t>(items.size()));
    items.emplace_back(std::string(name), T{});
    return items.back().second;
  }
  std::vector<Item> items;             // in the profile's order
  std::vector<std::uint32_t> by_name;  // the items' indices in the names' order

 private:
  std::vector<std::uint32_t>::const_iterator place(std::string_view name) const {
    return std::lower_bound(by_name.begin(), by_name.end(), name,
                            [this](std::uint32_t i, std::string_view n) { return items[i].first < n; });
  }
};

// A fault of one export: always, or only on the listed calls (1 = first).
struct Fault {
  bool always = false;
  std::set<std::uint32_t> calls;
  bool hits(std::uint32_t call) const { return always || calls.count(call) != 0; }
};

struct Profile {
  std::string path;    // as read, UTF-8
  std::string folder;  // the folder it lies in

  // [backend]
  std::uint32_t latency_ms = 100;
  bool fresh = false;        // state = fresh: start from the profile every run
  std::string state_folder;  // "" for the default; relative to the profile's folder
  // [game]
  std::optional<std::uint64_t> game_id;
  std::string game_path;
  // [platform]
  std::int32_t platform_type = 0;
  std::optional<std::uint32_t> server_time;  // seconds at start; default: the computer's clock
  std::uint32_t computer_uptime = 0;         // seconds the computer was on when the game started
  std::int32_t players_online = 0;
  std::int32_t players_offline = 0;
  // [player]
  std::uint64_t player_id = 1;
  UserInfo player;
  bool logged_in = true;
  // [user ID]
  std::map<std::uint64_t, UserInfo> users;
  // [achievement NAME], [stat NAME], [leaderboard NAME], [file NAME]
  Named<AchievementInfo> achievements;
  Named<StatInfo> stats;
  std::map<std::string, BoardInfo> boards;
  Named<std::string> files;
  // [word_filter]
  std::vector<std::string> bad_words;
  // [faults], by export name
  std::map<std::string, Fault> fail;
  std::map<std::string, Fault> never_answer;
  std::optional<std::uint32_t> offline_after_s;
  bool restart = false;
};

// The exports whose SDK operation a fault can fail, and those whose answer
// (an event) it can hold back.
const std::vector<std::string>& failable_exports();
const std::vector<std::string>& answered_exports();

// Reads and checks the profile at `path` (UTF-8). False with
// "PATH:LINE: problem" (or "PATH: problem") in `error`.
bool read_profile(const std::string& path, Profile& profile, std::string& error);
// The same from the profile's text.
bool read_profile_text(std::string_view text, const std::string& path, Profile& profile, std::string& error);

// Value readers shared with the stored state: false when the text is not one.
bool read_u64(std::string_view text, std::uint64_t& out);
bool read_u32(std::string_view text, std::uint32_t& out);
bool read_i32(std::string_view text, std::int32_t& out);
// A decimal number (12, -3, 61.5, .5, 1e6, 2.5E-3) within the range of a
// double: no sign +, no hex, no inf or nan; one that would round to
// infinity or to zero is none.
bool read_double(std::string_view text, double& out);
bool read_yes_no(std::string_view text, bool& out);

}  // namespace sim
