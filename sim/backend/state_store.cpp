/*
 * Turns the game's stored parts (achievements, statistics, leaderboard uploads, files) into ini
 * text and back, and keeps each part as a file under the state folder or as an entry in memory. On
 * the way out, part_text makes the body, and StateStore::write adds a checksum line and puts the
 * result in place through a temporary file. On the way back, read_text checks and strips that
 * line, leaving a body in the form read_part parses. A lock file keeps processes apart. A part
 * that can be neither read nor set aside has its name put in not_kept_, which can_keep consults,
 * so that its file is left as it is.
 */
#include "sim/backend/state_store.h"

#include <cmath>
#include <cstdio>

#include "core/platform/platform.h"
#include "core/scenario_text.h"
#include "sim/backend/profile.h"

namespace sim {

namespace {

// Null sends the lines of dev_log to the platform's debug output.
void (*g_log_sink)(const char* line) = nullptr;

// Waits for another instance's store or a virus scanner's look: briefly.
constexpr std::uint32_t kLockWaitMs = 3000;
// Ten tries with 50 ms between them make nine waits, 450 ms in all: the half a second that
// read_text's message speaks of.
constexpr int kTries = 10;
constexpr std::uint32_t kTryAgainMs = 50;

const char kHeading[] =
    "; What the game stored with Kestrane's development backend (docs/dev-backend.md). The backend\n"
    "; writes it: a file changed by hand fails its checksum and is set aside. Delete it to forget it.\n";
// The end line is this mark, 16 hex digits and a newline. Changing the mark or the hash makes
// stored files fail the check in without_end_line.
const char kEndMark[] = "; end, checksum ";

// 64-bit FNV-1a. The cast keeps bytes above 0x7f from being sign-extended where char is signed.
// The results go to disk in file names and checksums, so they must stay the same from run to run.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return h;
}

std::string hex16(std::uint64_t v) {
  // 16 digits and the closing zero. The zero padding gives a fixed length, which without_end_line
  // counts on.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A part's file name for a name of any bytes: its letters and digits to
// read, and a hash of it whole, so that names differing only in case or in
// other bytes get files of their own.
std::string file_name(const char* kind, std::string_view name) {
  std::string readable;
  // At most 24 characters are kept: leaderboard "Top 10!" gives "leaderboard-Top10-", the 16
  // digits of the hash and ".ini". A name with none of these characters has just the kind and the
  // hash.
  for (const char c : name) {
    if (readable.size() < 24 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      readable += c;
  }
  return std::string(kind) + "-" + (readable.empty() ? "" : readable + "-") + hex16(fnv1a(name)) + ".ini";
}

std::string number(double v) { return scenario_text::format_number(v); }

// A number as format_number writes it: NaN and the infinities too.
bool read_number(std::string_view text, double& out) {
  // These three words are taken here because read_double refuses NaN and the infinities.
  if (text == "NaN") {
    out = std::nan("");
  } else if (text == "Infinity" || text == "-Infinity") {
    out = text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  } else {
    return read_double(text, out);
  }
  return true;
}

std::string section(const char* kind, std::string_view name) { return "\n[" + std::string(kind) + " " + ini_name(name) + "]\n"; }

// Reads the sections of a part, each handed to `take` first alone (false:
// a section the part cannot hold), then with each of its keys.
bool read_sections(std::string_view text, IniError& error,
                   const std::function<bool(const IniSection&, const IniEntry*)>& take) {
  std::vector<IniSection> sections;
  if (!parse_ini(text, sections, error)) return false;
  for (const IniSection& s : sections) {
    // Set before `take` runs, so that a refusal points at the section's line, and further down at
    // the key's.
    error.line = s.line;
    // A section without a name is refused before `take` sees it, so the readers below can use
    // s.name unchecked.
    if (!s.named || !take(s, nullptr)) {
      error.problem = "unexpected section [" + s.kind + (s.named ? " " + s.name : std::string()) + "]";
      return false;
    }
    for (const IniEntry& e : s.entries) {
      error.line = e.line;
      if (!take(s, &e)) {
        error.problem = "cannot read " + scenario_text::quote(e.key) + " = " + scenario_text::quote(e.value);
        return false;
      }
    }
  }
  // Drops the line number the loop left behind, so a success reports none.
  error = {};
  return true;
}

}  // namespace

void dev_log(const std::string& message) {
  const std::string line = "KestraneDev: " + scenario_text::printable(message) + "\n";
  if (g_log_sink != nullptr) {
    g_log_sink(line.c_str());
  } else {
    platform::debug_output(line.c_str());
  }
}

void set_dev_log_sink(void (*sink)(const char* line)) { g_log_sink = sink; }

// Part names use '/' on every platform; StateStore::path puts in the native separator.
std::string achievements_part(std::uint64_t player) { return "player-" + std::to_string(player) + "/achievements.ini"; }
std::string stats_part(std::uint64_t player) { return "player-" + std::to_string(player) + "/stats.ini"; }
// No player folder here: one part holds a board's uploads for all players, keyed by player.
std::string board_part(const std::string& board) { return file_name("leaderboard", board); }
std::string file_part(std::uint64_t player, const std::string& name) {
  return "player-" + std::to_string(player) + "/" + file_name("file", name);
}

std::string part_text(const AchievementsPart& part) {
  std::string out = kHeading;
  for (const auto& [name, a] : part.achievements) {
    out += section("achievement", name) + "unlocked = " + (a.unlocked ? "yes" : "no") +
           "\nprogress = " + std::to_string(a.progress) + "\nmax = " + std::to_string(a.max) + "\n";
  }
  return out;
}

std::string part_text(const StatsPart& part) {
  std::string out = kHeading;
  for (const auto& [name, s] : part.stats) {
    out += section("stat", name) + "value = " + number(s.value) + "\ncount = " + std::to_string(s.count) + "\n";
  }
  return out;
}

std::string part_text(const BoardPart& part) {
  // The board's name goes first because read_part refuses an upload that comes before it. The name
  // is stored in full, as the file name holds only some of its characters and a hash.
  std::string out = kHeading + section("leaderboard", part.board);
  for (const auto& [player, u] : part.uploads) {
    out += section("upload", std::to_string(player)) + "score = " + number(u.score) +
           "\nextra_info = " + ini_value(u.extra_info) + "\nset = " + std::to_string(u.set) + "\n";
  }
  return out;
}

std::string part_text(const FilePart& part) {
  // A deletion is a part of its own, without content, and so differs from a file that was never
  // stored.
  return kHeading + section("file", part.name) +
         (part.deleted ? std::string("deleted = yes\n") : "content = " + ini_value(part.content) + "\n");
}

bool read_part(std::string_view text, AchievementsPart& part, IniError& error) {
  return read_sections(text, error, [&](const IniSection& s, const IniEntry* e) {
    if (s.kind != "achievement") return false;
    // The call for the section alone already makes the item, so a section without keys still
    // counts, with default values. The part is filled while reading: after a false it may be half
    // full.
    StoredAchievement& a = part.achievements[s.name];
    if (e == nullptr) return true;
    return e->key == "unlocked"   ? read_yes_no(e->value, a.unlocked)
           : e->key == "progress" ? read_u32(e->value, a.progress)
           : e->key == "max"      ? read_u32(e->value, a.max)
                                  : false;
  });
}

bool read_part(std::string_view text, StatsPart& part, IniError& error) {
  return read_sections(text, error, [&](const IniSection& s, const IniEntry* e) {
    if (s.kind != "stat") return false;
    StoredStat& st = part.stats[s.name];
    if (e == nullptr) return true;
    // read_number, not read_double: part_text may have written NaN or an infinity.
    return e->key == "value" ? read_number(e->value, st.value) : e->key == "count" ? read_u64(e->value, st.count) : false;
  });
}

bool read_part(std::string_view text, BoardPart& part, IniError& error) {
  bool named = false;  // the [leaderboard NAME] that comes first
  const bool ok = read_sections(text, error, [&](const IniSection& s, const IniEntry* e) {
    if (s.kind == "leaderboard") {
      part.board = s.name;
      // Accepts the section once and without keys. The assignment at the end records it, and is
      // reached only when the first two tests hold.
      return !named && e == nullptr && (named = true);
    }
    std::uint64_t player = 0;
    if (!named || s.kind != "upload" || !read_u64(s.name, player)) return false;
    StoredUpload& u = part.uploads[player];
    if (e == nullptr) return true;
    if (e->key == "extra_info") {
      u.extra_info = e->value;
      return true;
    }
    return e->key == "score" ? read_number(e->value, u.score) : e->key == "set" ? read_u64(e->value, u.set) : false;
  });
  // read_sections has succeeded and cleared the error, so only the problem is filled in here.
  if (ok && !named) error.problem = "no [leaderboard NAME]";
  return ok && named;
}

bool read_part(std::string_view text, FilePart& part, IniError& error) {
  bool named = false;
  const bool ok = read_sections(text, error, [&](const IniSection& s, const IniEntry* e) {
    // A second [file NAME] is refused when it is announced (e null). The calls for the keys come
    // with `named` already set and must pass.
    if (s.kind != "file" || (e == nullptr && named)) return false;
    named = true;
    part.name = s.name;
    if (e == nullptr) return true;
    if (e->key == "content") {
      part.content = e->value;
      return true;
    }
    return e->key == "deleted" && read_yes_no(e->value, part.deleted);
  });
  if (ok && !named) error.problem = "no [file NAME]";
  return ok && named;
}

std::string with_end_line(std::string text) {
  // The sum covers all that stands before the mark, heading included. The text must end in a
  // newline, as part_text's does, so that the mark starts a line of its own.
  const std::uint64_t sum = fnv1a(text);
  return text + kEndMark + hex16(sum) + "\n";
}

bool without_end_line(std::string_view file, std::string_view& text, std::string& why) {
  const std::size_t mark = sizeof kEndMark - 1;
  // The search starts before the final newline: in "a\nb\n" it finds index 1, so the last line
  // starts at 2. With no earlier newline, npos + 1 wraps to 0 and the whole file is the last line.
  const std::size_t start = file.size() >= 2 ? file.rfind('\n', file.size() - 2) + 1 : 0;
  const std::string_view last = file.substr(start);
  if (file.empty() || file.back() != '\n' || last.size() != mark + 17 || last.compare(0, mark, kEndMark) != 0) {
    why = "it has no end line: cut short?";
    return false;
  }
  text = file.substr(0, start);
  // Compared as text, so the digits must be lower case, as hex16 writes them.
  if (last.compare(mark, 16, hex16(fnv1a(text))) != 0) {
    why = "its checksum does not match: changed by hand, or damaged";
    return false;
  }
  return true;
}

StateStore::StateStore(Where where, std::wstring folder) : where_(where), folder_(std::move(folder)) {}

// Closes the handle that Lock's destructor unlocks, so a Lock must not outlive its store.
StateStore::~StateStore() {
  if (lock_file_ != nullptr) platform::close_file(lock_file_);
}

// Taking the lock can fail: whoever makes a Lock has to look at `held`, and finds the reason in
// lock_problem_.
StateStore::Lock::Lock(StateStore& s) : store(s) { held = store.take_lock(); }

StateStore::Lock::~Lock() {
  // In memory `held` is true without a lock file, hence the second test.
  if (held && store.lock_file_ != nullptr) platform::unlock_file(store.lock_file_);
}

bool StateStore::take_lock() {
  if (where_ == Where::memory) return true;
  if (where_ == Where::none) {
    lock_problem_ = "there is no folder for the stored state (LOCALAPPDATA is not set)";
    return false;
  }
  // The folder and the lock file are made at the first lock, and the handle then stays open for
  // later ones. After a failure it is still null, so the next call tries again.
  if (lock_file_ == nullptr) {
    if (!platform::create_folders(folder_)) {
      lock_problem_ = "the state folder " + platform::path_to_utf8(folder_) + " cannot be made";
      return false;
    }
    lock_file_ = platform::open_lock_file(path("state.lock"));
    if (lock_file_ == nullptr) {
      lock_problem_ = shown("state.lock") + " cannot be opened";
      return false;
    }
  }
  if (platform::lock_file(lock_file_, kLockWaitMs)) return true;
  lock_problem_ = shown("state.lock") + " stayed locked by another process for " + std::to_string(kLockWaitMs / 1000) + " s";
  return false;
}

std::wstring StateStore::path(const std::string& name) const {
  std::string native = name;
  for (char& c : native) {
    if (c == '/') c = static_cast<char>(platform::path_separator());
  }
  return folder_ + platform::path_separator() + platform::path_from_utf8(native);
}

std::string StateStore::shown(const std::string& name) const {
  return where_ == Where::folder ? platform::path_to_utf8(path(name)) : name;
}

StateStore::Read StateStore::note_unlocked(const std::string& name) {
  // Without a folder nothing was ever stored; one that cannot be made holds nothing either.
  std::string ignored;
  // One byte is enough to ask for, as only the answer "missing" matters. Any other result, a
  // failed read included, counts as a file that may hold something.
  if (where_ == Where::none || platform::read_file(path(name), ignored, 1) == platform::ReadResult::missing) return Read::none;
  // insert tells whether the name is new, so the message comes once for each part.
  if (not_kept_.insert(name).second) {
    dev_log(shown(name) + ": cannot be read (" + lock_problem_ + "): nothing is stored to it in this run");
  }
  return Read::not_kept;
}

StateStore::Read StateStore::read_text(const std::string& name, std::string& text, std::string_view& body) {
  // `body` is a view into `text`, so the caller must keep `text` alive and unchanged while using
  // it.
  if (not_kept_.count(name) != 0) return Read::not_kept;
  if (where_ == Where::memory) {
    auto it = memory_.find(name);
    if (it == memory_.end()) return Read::none;
    text = it->second;
  } else {
    platform::ReadResult got = platform::ReadResult::failed;
    for (int tries = 0; tries < kTries; ++tries) {
      if (tries > 0) platform::sleep_ms(kTryAgainMs);
      // One byte over the limit is enough to tell a file that is too large from one that just
      // fits.
      got = platform::read_file(path(name), text, kMaxTextBytes + 1);
      if (got != platform::ReadResult::failed) break;
    }
    if (got == platform::ReadResult::missing) return Read::none;
    if (got == platform::ReadResult::failed || text.size() > kMaxTextBytes) {
      not_kept_.insert(name);
      dev_log(shown(name) +
              (got == platform::ReadResult::failed ? ": cannot be read (tried for half a second)"
                                                   : std::string(": larger than ") + kMaxTextSize + ", not read") +
              ": the game starts from the profile for it, nothing is stored to it in this run, and it stays as it is");
      return Read::not_kept;
    }
  }
  std::string why;
  if (!without_end_line(text, body, why)) return set_aside(name, ": " + why);
  return Read::ok;
}

StateStore::Read StateStore::set_aside(const std::string& name, const std::string& why) {
  if (where_ == Where::memory) {
    memory_.erase(name);
    return Read::none;
  }
  const std::wstring from = path(name);
  bool existed = true;
  std::wstring aside;
  // Tries .corrupt, then .corrupt-2 up to .corrupt-999, without replacing earlier copies. The loop
  // goes on only while the name was taken; a move that fails for another reason clears `existed`
  // and ends it.
  for (int n = 1; existed && n < 1000; ++n) {
    aside = from + platform::path_from_utf8(".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n)));
    if (platform::move_file_no_replace(from, aside, existed)) {
      dev_log(shown(name) + why + "; set aside as " + platform::path_to_utf8(aside) +
              ", and the game starts from the profile for it");
      return Read::none;
    }
  }
  not_kept_.insert(name);
  dev_log(shown(name) + why + "; it cannot be set aside" + (existed ? " (too many copies set aside already)" : "") +
          ": it stays as it is, the game starts from the profile for it, and nothing is stored to it in this run");
  return Read::not_kept;
}

bool StateStore::can_keep(const std::string& name, const char* what) {
  // This lock is given back on return, so it does not cover a later write.
  Lock lock(*this);
  if (!lock.held) return not_kept(what, name, lock_problem_);
  if (not_kept_.count(name) != 0) return not_kept(what, name, "it could not be read in this run");
  return true;
}

bool StateStore::write(const std::string& name, const char* what, const std::string& body) {
  // Takes no lock and does not look at not_kept_: the caller must hold the lock and have asked
  // can_keep.
  const std::string text = with_end_line(body);
  // The same limit as in read_text, measured with the end line, so that what is written here is
  // not refused for its size later.
  if (text.size() > kMaxTextBytes) {
    return not_kept(what, name, std::string("it would be larger than ") + kMaxTextSize);
  }
  if (where_ == Where::memory) {
    // Stored with its end line too, since read_text checks memory and files alike.
    memory_[name] = text;
    return true;
  }
  const std::wstring to = path(name);
  // The new text goes to a name such as stats.ini.tmp-4120-7 in the same folder, and the part's
  // own file is touched only by the replace at the end. Until then the old content stays whole.
  const std::wstring temporary =
      to + platform::path_from_utf8(".tmp-" + std::to_string(platform::process_id()) + "-" + std::to_string(++written_));
  // path puts a separator after folder_, so one is always found. take_lock makes only the state
  // folder, not the player's folder inside it.
  const std::size_t cut = to.find_last_of(platform::path_separator());
  if (!platform::create_folders(to.substr(0, cut))) return not_kept(what, name, "its folder cannot be made");
  bool existed = false;
  platform::FileHandle out = platform::create_file(temporary, existed);
  if (out == nullptr && existed) {
    // Left by an earlier process of the same number that stopped half-way:
    // under the lock, nobody is writing it.
    platform::remove_file(temporary);
    out = platform::create_file(temporary, existed);
  }
  if (out == nullptr) return not_kept(what, name, "a new file cannot be created next to it");
  const bool written = platform::write_file(out, text.data(), text.size());
  // Closed before the replace, and also when writing failed, so that the file can be moved or
  // removed.
  platform::close_file(out);
  bool replaced = false;
  // Skipped when writing failed: a partial file must not take the place of the old one.
  for (int tries = 0; written && !replaced && tries < kTries; ++tries) {
    if (tries > 0) platform::sleep_ms(kTryAgainMs);
    replaced = platform::replace_file(temporary, to);
  }
  if (replaced) return true;
  platform::remove_file(temporary);
  return not_kept(what, name,
                  written ? "it cannot be replaced (another program holds it open?)" : "writing it failed (a full disk?)");
}

bool StateStore::not_kept(const char* what, const std::string& name, const std::string& why) {
  dev_log(std::string(what) + ": not kept: " + shown(name) + ": " + why);
  // Always false, so that callers can log and fail in one return.
  return false;
}

}  // namespace sim
