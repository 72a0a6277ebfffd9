// What the game stored with the development backend, kept between runs in a
// state folder that every instance of the game shares (docs/dev-backend.md):
// only what the game stored, one file a part, so that a store costs what it
// changes and a part that cannot be read costs only that part.
//
//   state.lock                                 taken by every read and store
//   player-ID/achievements.ini                 [achievement NAME]: unlocked, progress, max
//   player-ID/stats.ini                        [stat NAME]: value, count (values averaged)
//   player-ID/file-NAME-HASH.ini               [file NAME]: content, or deleted = yes
//   leaderboard-NAME-HASH.ini                  [leaderboard NAME], then each player's
//                                              [upload ID]: score, extra_info, set
//
// (NAME in a file's name is the name's letters and digits, HASH a hash of
// the whole name.) Each file is in the profile's syntax, ends with a line
// holding a checksum of all before it, and is written whole under a name of
// its own and put in place in one step, under the lock, after reading the
// part again and changing only what the store changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "sim/backend/ini_text.h"

namespace sim {

// The backend's own lines in the debugger output ("KestraneDev: ...").
void dev_log(const std::string& message);
// Where they go instead (a fuzzer silences them); null: the debugger output.
void set_dev_log_sink(void (*sink)(const char* line));

struct StoredAchievement {
  bool unlocked = false;
  std::uint32_t progress = 0;
  std::uint32_t max = 0;
  bool operator==(const StoredAchievement& o) const {
    return unlocked == o.unlocked && progress == o.progress && max == o.max;
  }
};
struct StoredStat {
  double value = 0;
  std::uint64_t count = 0;  // values averaged into it since it was last set
};
struct StoredUpload {
  double score = 0;
  std::string extra_info;
  std::uint64_t set = 0;  // when it was set, in milliseconds since 1970 (UTC): who got a score first
};

// The parts, each as its file holds it.
struct AchievementsPart {
  std::map<std::string, StoredAchievement> achievements;
};
struct StatsPart {
  std::map<std::string, StoredStat> stats;
};
struct BoardPart {
  std::string board;
  std::map<std::uint64_t, StoredUpload> uploads;
};
struct FilePart {
  std::string name;
  bool deleted = false;
  std::string content;
};

// A part's text, without its end line, and the part read back from it
// (false with the line and problem when it is not one).
std::string part_text(const AchievementsPart& part);
std::string part_text(const StatsPart& part);
std::string part_text(const BoardPart& part);
std::string part_text(const FilePart& part);
bool read_part(std::string_view text, AchievementsPart& part, IniError& error);
bool read_part(std::string_view text, StatsPart& part, IniError& error);
bool read_part(std::string_view text, BoardPart& part, IniError& error);
bool read_part(std::string_view text, FilePart& part, IniError& error);
// A whole file: the part's text and its end line; and the part's text of a
// whole file, false with why when the end line is missing or does not match.
std::string with_end_line(std::string text);
bool without_end_line(std::string_view file, std::string_view& text, std::string& why);

// The relative names of the parts.
std::string achievements_part(std::uint64_t player);
std::string stats_part(std::uint64_t player);
std::string board_part(const std::string& board);
std::string file_part(std::uint64_t player, const std::string& name);

class StateStore {
 public:
  enum class Where {
    none,    // nothing is kept: every store fails (no folder to keep it in)
    folder,  // the state folder
    memory,  // this run only (state = fresh): neither read nor written
  };
  StateStore(Where where, std::wstring folder);
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  enum class Read {
    ok,
    none,      // no such part (or one that was damaged and is now set aside)
    not_kept,  // it could not be read, and nothing is stored to it in this run
  };
  // A part as stored now, read under the lock and checked.
  template <class Part>
  Read read(const std::string& name, Part& part) {
    Lock lock(*this);
    if (!lock.held) return note_unlocked(name);
    return read_locked(name, part);
  }
  // Under the lock: the part read again, changed by `change` (false: nothing
  // to store after all), written and put in place. False with one log line
  // that names `what` when the change is not kept.
  template <class Part>
  bool update(const std::string& name, const char* what, const std::function<bool(Part&)>& change) {
    Lock lock(*this);
    if (!lock.held) return not_kept(what, name, lock_problem_);
    Part part;
    if (read_locked(name, part) == Read::not_kept) return not_kept(what, name, "it could not be read in this run");
    if (!change(part)) return true;
    return write(name, what, part_text(part));
  }
  // Whether a store to the part can be kept now (a file is about to be
  // written): false with one log line that names `what`.
  bool can_keep(const std::string& name, const char* what);

 private:
  struct Lock {
    explicit Lock(StateStore& store);
    ~Lock();
    StateStore& store;
    bool held = false;
  };
  bool take_lock();
  std::wstring path(const std::string& name) const;
  template <class Part>
  Read read_locked(const std::string& name, Part& part) {
    std::string text;
    std::string_view body;
    const Read got = read_text(name, text, body);
    if (got != Read::ok) return got;
    IniError error;
    if (read_part(body, part, error)) return Read::ok;
    part = Part{};
    return set_aside(name, ":" + std::to_string(error.line) + ": " + error.problem);
  }
  // The checked text of a part, without its end line; logs and sets aside
  // what it must.
  Read read_text(const std::string& name, std::string& text, std::string_view& body);
  Read set_aside(const std::string& name, const std::string& why);
  Read note_unlocked(const std::string& name);
  bool write(const std::string& name, const char* what, const std::string& text);
  bool not_kept(const char* what, const std::string& name, const std::string& why);
  std::string shown(const std::string& name) const;

  Where where_;
  std::wstring folder_;
  void* lock_file_ = nullptr;  // open while the store lives
  std::string lock_problem_;   // why the lock could not be taken
  std::uint32_t written_ = 0;  // temporary files made: each its own name
  std::set<std::string> not_kept_;
  std::map<std::string, std::string> memory_;  // Where::memory: each part's whole file
};

}  // namespace sim
