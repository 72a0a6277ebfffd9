/*
 * Turns the text of a backend profile, an INI-like file of sections and keys, into a Profile, or
 * into one error message with path and line. read_profile loads the file within a size limit and
 * hands the text to read_profile_text, where parse_ini drives a Reader through its section and
 * entry callbacks. A section call picks the kind and the object that later entry calls fill in.
 * What depends on the whole text, such as repeated names and references between sections, waits
 * for finish, which must run after a successful parse. The read_ functions for numbers and yes/no
 * are strict: the whole text has to match, and a refused text leaves the output as it was.
 */
#include "sim/backend/profile.h"

#include <algorithm>
#include <charconv>

#include "core/platform/platform.h"
#include "core/scenario_text.h"
#include "sim/backend/ini_text.h"

namespace sim {

namespace {

constexpr std::uint32_t kMaxLatencyMs = 600000;  // ten minutes

// The text split at commas, each piece trimmed; false when one is empty.
bool read_list(std::string_view text, std::vector<std::string>& out) {
  // "a, b" gives "a" and "b"; "a,,b" and "a," are refused, the latter because the search starts
  // again at the end of the text and finds an empty piece. Pieces are appended, so what `out` held
  // stays, and those read before a refusal stay as well.
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = trim_blanks(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (piece.empty()) return false;
    out.emplace_back(piece);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

std::string shown(std::string_view value) { return scenario_text::quote(value); }

// The decimal digits of text from `at` on into `out`: how many there were,
// 0 for none or a number past 18446744073709551615.
std::size_t read_digits(std::string_view text, std::size_t at, std::uint64_t& out) {
  std::uint64_t v = 0;
  std::size_t i = at;
  for (; i < text.size(); ++i) {
    // Characters below '0' wrap round to huge unsigned values, so the one test against 9 turns
    // away everything that is not a digit.
    const unsigned d = static_cast<unsigned char>(text[i]) - '0';
    if (d > 9) break;
    // Nineteen digits cannot pass the limit; a twentieth may.
    if (i - at >= 19 && (i - at > 19 || v > (UINT64_MAX - d) / 10)) return 0;
    // At the twentieth digit, 1844674407370955161 followed by 5 passes, since (max - 5) / 10 is
    // that same number; followed by 6 the quotient is one less and the text is refused before this
    // line could overflow.
    v = v * 10 + d;
  }
  out = v;
  return i - at;
}

// "PLAYER SCORE [EXTRA INFO]": the extra info is the rest of the line, or a
// text in quotes (read into `quoted`). (In one pass: most of a large
// profile is such lines.)
bool read_board_entry(std::string_view text, BoardInfo& board, std::string& quoted) {
  std::uint64_t player = 0;
  std::size_t i = read_digits(text, 0, player);
  // Refuses a line with no player number, one that ends after it, and one such as "12x 5" where
  // the number runs into other text.
  if (i == 0 || i == text.size() || !is_blank(text[i])) return false;
  while (i < text.size() && is_blank(text[i])) ++i;
  const std::size_t score_at = i;
  // find_blank gives npos when the score ends the line; the min turns that into the text's end, so
  // the lengths below stay in range and the extra info comes out empty.
  i = std::min(find_blank(text, i), text.size());
  double score = 0;
  // (Views made directly: the places are known to be in the text.)
  if (!read_double(std::string_view(text.data() + score_at, i - score_at), score)) return false;
  const std::string_view extra = trim_blanks(std::string_view(text.data() + i, text.size() - i));
  if (extra.empty() || extra[0] != '"') {
    board.add(player, score, extra);
    return true;
  }
  // Extra info that opens with a quote has to be a well-formed quoted text, or the whole entry is
  // refused. The detailed problem is dropped, because the caller reports the expected form of an
  // entry instead.
  std::string problem;
  if (!read_quoted_text(extra, quoted, problem)) return false;
  board.add(player, score, quoted);
  return true;
}

// The kinds of section, each with its keys, in the order the docs list them.
// A key found in its kind's table is taken by what the table says it is, not
// by comparing its name again.
enum class Kind { backend, game, platform, player, user, achievement, stat, leaderboard, file, word_filter, faults };
// Reader::take has one case for each of these. Two kinds may use the same key text, as "name" and
// "level" do in [player] and [user], so the enumerators tell them apart.
enum class Key {
  latency, state, state_folder,                                                  // [backend]
  game_id, game_path,                                                            // [game]
  platform_type, server_time, computer_uptime, players_online, players_offline,  // [platform]
  player_id, player_name, player_level, player_avatar, logged_in,                // [player]
  user_name, user_level, user_avatar, user_friend, achieved, user_stat,          // [user ID]
  unlocked, progress, max, global_percent, info,                                 // [achievement NAME]
  value, global,                                                                 // [stat NAME]
  sort, entry,                                                                   // [leaderboard NAME]
  content,                                                                       // [file NAME]
  words,                                                                         // [word_filter]
  fail, never_answer, offline_after, restart,                                    // [faults]
};
struct KeyName {
  std::string_view name;
  Key key;
};
// Describes one kind of section. `named` says whether the header must carry a name, and the
// position of a key in `keys` is also its place in Reader::seen_ and its bit in `repeatable`.
struct KindKeys {
  std::string_view name;
  bool named;
  const char* example;  // a name, for a named section's message
  std::vector<KeyName> keys;
  // For [leaderboard], 0b10 lets the second key, entry, come again while sort may come once.
  // Inserting or moving a key in a table means moving its bit too.
  unsigned repeatable;  // a bit for each key that may come again, first key lowest
};
// The rows must stand in the order of Kind: section() turns a row's index back into a Kind, and
// entry() finds the [user] row by its enumerator. In the [user] row "stat." must stay the last
// key, as entry() takes the last index for any stat.NAME.
const KindKeys kKinds[] = {
    {"backend", false, "", {{"latency", Key::latency}, {"state", Key::state}, {"state_folder", Key::state_folder}}, 0},
    {"game", false, "", {{"id", Key::game_id}, {"path", Key::game_path}}, 0},
    {"platform",
     false,
     "",
     {{"type", Key::platform_type},
      {"server_time", Key::server_time},
      {"computer_uptime", Key::computer_uptime},
      {"players_online", Key::players_online},
      {"players_offline", Key::players_offline}},
     0},
    {"player",
     false,
     "",
     {{"id", Key::player_id},
      {"name", Key::player_name},
      {"level", Key::player_level},
      {"avatar", Key::player_avatar},
      {"logged_in", Key::logged_in}},
     0},
    {"user",
     true,
     "76561198000000077",
     {{"name", Key::user_name},
      {"level", Key::user_level},
      {"avatar", Key::user_avatar},
      {"friend", Key::user_friend},
      {"achieved", Key::achieved},
      {"stat.", Key::user_stat}},
     0},
    {"achievement",
     true,
     "FIRST_WIN",
     {{"unlocked", Key::unlocked},
      {"progress", Key::progress},
      {"max", Key::max},
      {"global_percent", Key::global_percent},
      {"info", Key::info}},
     0},
    {"stat", true, "kills", {{"value", Key::value}, {"global", Key::global}}, 0},
    {"leaderboard", true, "Scores", {{"sort", Key::sort}, {"entry", Key::entry}}, 0b10},
    {"file", true, "save.dat", {{"content", Key::content}}, 0},
    {"word_filter", false, "", {{"words", Key::words}}, 0b1},
    {"faults",
     false,
     "",
     {{"fail", Key::fail}, {"never_answer", Key::never_answer}, {"offline_after", Key::offline_after}, {"restart", Key::restart}},
     0b11},
};

// Fills the Profile it was given as parse_ini reports sections and entries. Checks that need one
// section are made at once or when the section ends; those that need the whole text are made in
// finish. After a failure the Profile may be half filled, so the caller has to drop it.
class Reader : public IniReader {
 public:
  explicit Reader(Profile& profile) : p_(profile) {}

  bool section(std::string_view kind, std::string_view name, bool named, IniError& error) override {
    // The previous section may be a leaderboard whose entries are still unchecked. This has to
    // come before anything below replaces board_ or clears entry_lines_.
    if (!end_of_section(error)) return false;
    const int line = error.line;
    std::string& problem = error.problem;
    const KindKeys* found = nullptr;
    for (const KindKeys& k : kKinds) {
      // (A kind is never empty, and most differ in their first letter.)
      if (kind[0] == k.name[0] && kind == k.name) {
        found = &k;
        break;
      }
    }
    if (found == nullptr) {
      problem = "unknown section [" + std::string(kind) +
                "] (known: backend, game, platform, player, user, achievement, stat, leaderboard, file, word_filter, "
                "faults)";
      return false;
    }
    kind_ = found;
    // One slot for each key of this kind, all back to 0, so that keys of an earlier section do not
    // count as duplicates here.
    seen_.assign(found->keys.size(), 0);
    const std::string_view k = found->name;
    if (!found->named) {
      if (named) return fail(problem, "[" + std::string(k) + "] takes no name");
      // emplace leaves an existing element alone, so on a repeat `at` still holds the line of the
      // first section. The key is a view of the table's own literal, which outlives the reader.
      auto [at, fresh] = singles_.emplace(k, line);
      if (!fresh) {
        return fail(problem, "duplicate section [" + std::string(k) + "] (first at line " + std::to_string(at->second) + ")");
      }
      if (k == "player") player_line_ = line;
      return true;
    }
    if (!named || name.empty()) {
      return fail(problem, "[" + std::string(k) + "] needs a name, as in [" + std::string(k) + " " + found->example + "]");
    }
    if (name.find('\0') != std::string_view::npos) return fail(problem, "a name may not hold \\x00");
    switch (static_cast<Kind>(found - kKinds)) {
      case Kind::user: {
        std::uint64_t id = 0;
        if (!read_u64(name, id)) return fail(problem, "[user " + std::string(name) + "]: " + not_an_id(name));
        // Users are told apart by number and not by spelling: [user 7] and [user 007] are the same
        // user, and the second is refused.
        auto [user, fresh] = p_.users.try_emplace(id);
        auto [first, new_line] = user_lines_.emplace(id, line);
        if (!fresh) {
          return fail(problem, "duplicate user " + std::to_string(id) + " (first at line " + std::to_string(first->second) + ")");
        }
        user_ = &user->second;
        // Marks where this user's stats begin in the list shared by all users, so entry() looks
        // for a repeated stat.NAME within this section alone.
        user_stats_from_ = user_stat_lines_.size();
        return true;
      }
      case Kind::achievement:
        // A repeated name is not noticed here, nor for stats and files: each is appended, and
        // finish finds repeats by sorting. The pointer serves until the next section of the same
        // kind replaces it.
        achievement_ = &add(p_.achievements, achievement_lines_, name, line);
        return true;
      case Kind::stat:
        stat_ = &add(p_.stats, stat_lines_, name, line);
        return true;
      case Kind::leaderboard: {
        auto [at, fresh] = p_.boards.try_emplace(std::string(name));
        // The view is of the name stored in the profile's boards, not of the `name` argument, so
        // it does not depend on how long the parser keeps its text.
        auto [first, new_line] = board_lines_.emplace(at->first, line);
        if (!fresh) {
          return fail(problem, "duplicate leaderboard " + shown(name) + " (first at line " + std::to_string(first->second) + ")");
        }
        // A board_ that is set tells end_of_section there are entries to check. entry_lines_
        // starts empty with the board, so that index i in it is the line of the board's entry i.
        board_ = &at->second;
        entry_lines_.clear();
        return true;
      }
      // Only file is left among the named kinds. A new named kind needs its own case above, or its
      // sections would be stored as files.
      default:
        file_ = &add(p_.files, file_lines_, name, line);
        return true;
    }
  }

  // Finds the key in the table of the open section, refuses a repeat, then lets take() store the
  // value. An accepted section has to come first, as kind_ is null until then.
  bool entry(std::string_view key, std::string_view value, bool quoted, IniError& error) override {
    const int line = error.line;
    std::string& problem = error.problem;
    const std::vector<KeyName>& keys = kind_->keys;
    std::size_t index = 0;
    while (index < keys.size() && key != keys[index].name) ++index;
    // stat.NAME of [user] is matched by its prefix.
    const bool user_stat = index == keys.size() && kind_ == &kKinds[static_cast<int>(Kind::user)] &&
                           key.size() > 5 && key.compare(0, 5, "stat.") == 0;
    if (user_stat) index = keys.size() - 1;
    if (index == keys.size()) {
      std::string known;
      for (const KeyName& k : keys) {
        known += std::string(known.empty() ? "" : ", ") + std::string(k.name) + (k.name.back() == '.' ? "NAME" : "");
      }
      return fail(problem, "unknown key " + shown(key) + " in [" + std::string(kind_->name) + "] (known: " + known + ")");
    }
    // The shift binds tighter than the &: for entry in [leaderboard] this is 0b10 >> 1 & 1, which
    // is 1, and for sort it is 0b10 >> 0 & 1, which is 0.
    const bool repeats = (kind_->repeatable >> index & 1) != 0;
    int first = 0;
    // All stat.NAME keys share one table slot, so seen_ cannot tell stat.kills from stat.deaths;
    // their names are compared with those already read for this user instead.
    if (user_stat) {
      for (std::size_t i = user_stats_from_; i < user_stat_lines_.size() && first == 0; ++i) {
        if (key.substr(5) == user_stat_lines_[i].first) first = user_stat_lines_[i].second;
      }
    } else if (!repeats) {
      first = seen_[index];
      if (first == 0) seen_[index] = line;
    }
    if (first != 0) {
      return fail(problem, "duplicate key " + shown(key) + " in [" + std::string(kind_->name) + "] (first at line " +
                               std::to_string(first) + ")");
    }
    // take() explains a refusal either here or through expected_. The latter gives, for a latency
    // of 700000, "is not a whole number from 0 to 600000".
    std::string why;
    if (quoted && value.find('\0') != std::string_view::npos) {
      why = "a text may not hold \\x00 (it would end the text there)";
    } else if (!take(keys[index].key, key, value, quoted, line, why)) {
      if (why.empty()) {
        why = shown(value) + " is not " +
              (expected_ != nullptr ? std::string(expected_) : "a whole number from 0 to " + std::to_string(expected_max_));
      }
    } else {
      return true;
    }
    return fail(problem, std::string(key) + ": " + why);
  }

  // What only the whole profile can tell; false with the line and problem.
  bool finish(IniError& error) {
    // No section header follows the last section, so a leaderboard at the end of the text is
    // checked here.
    if (!end_of_section(error)) return false;
    const auto bad = [&](int line, std::string problem) {
      error.line = line;
      error.problem = std::move(problem);
      return false;
    };
    // The first line, of any kind, that repeats a name.
    in_name_order(p_.achievements, achievement_lines_, "achievement", error);
    in_name_order(p_.stats, stat_lines_, "stat", error);
    in_name_order(p_.files, file_lines_, "file", error);
    if (error.line != 0) return false;
    // Can be tested only now, because [player] may come after the [user] section it clashes with.
    // Without a [player] section the id the profile started with counts, and the message then
    // leaves out the line.
    auto player = user_lines_.find(p_.player_id);
    if (player != user_lines_.end()) {
      return bad(player->second, "user " + std::to_string(p_.player_id) +
                                     " is the player: the player is described in [player]" +
                                     (player_line_ != 0 ? " (line " + std::to_string(player_line_) + ")" : ""));
    }
    // Users may name achievements and stats whose sections come later in the text, so the names
    // were kept with their lines until everything was read.
    for (const auto& [name, line] : achieved_lines_) {
      if (p_.achievements.count(name) == 0) return bad(line, "achieved: " + shown(name) + " is no [achievement] of the profile");
    }
    for (const auto& [name, line] : user_stat_lines_) {
      if (p_.stats.count(name) == 0) return bad(line, "stat." + name + ": " + shown(name) + " is no [stat] of the profile");
    }
    return true;
  }

 private:
  // Appends an item with a default value and its line in step, so that index i means the same item
  // in both. in_name_order relies on this to report lines.
  template <class T>
  static T& add(Named<T>& named, std::vector<int>& lines, std::string_view name, int line) {
    lines.push_back(line);
    named.items.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple());
    return named.items.back().second;
  }
  // Orders what was gathered by name; a name that came before is put into
  // `error`, unless it holds an earlier line already.
  template <class T>
  static void in_name_order(Named<T>& named, const std::vector<int>& lines, const char* kind, IniError& error) {
    // Each name's first eight bytes as a number that orders as they do
    // (most names differ in them), with its index.
    struct Place {
      std::uint64_t prefix;
      std::uint32_t index;
    };
    // Small records are sorted in place of the items, which stay in file order; the result is kept
    // as indices in by_name.
    std::vector<Place> order(named.items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
      const std::string& name = named.items[i].first;
      std::uint64_t prefix = 0;
      // The first byte goes in the highest place and missing bytes count as 0: "kills" becomes
      // 0x6B696C6C73000000. The cast to unsigned char keeps bytes from 0x80 up in the order in
      // which std::string compares them.
      for (std::size_t k = 0; k < 8; ++k) prefix = prefix << 8 | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0u);
      order[i] = {prefix, i};
    }
    // Stable, so equal names stay in file order and the first of a run is the one that was written
    // first. Names with equal prefixes are compared in full.
    std::stable_sort(order.begin(), order.end(), [&named](const Place& a, const Place& b) {
      return a.prefix != b.prefix ? a.prefix < b.prefix : named.items[a.index].first < named.items[b.index].first;
    });
    // order.size() stands for no repeat found, as it is no valid index.
    std::size_t again = order.size();
    std::size_t first = 0;
    for (std::size_t i = 1, run = 0; i < order.size(); ++i) {
      if (order[i].prefix != order[run].prefix || named.items[order[i].index].first != named.items[order[run].index].first) {
        run = i;
      } else if (again == order.size() || lines[order[i].index] < lines[again]) {
        again = order[i].index;
        first = order[run].index;
      }
    }
    if (again != order.size() && (error.line == 0 || lines[again] < error.line)) {
      error.line = lines[again];
      error.problem = "duplicate " + std::string(kind) + " " + shown(named.items[again].first) + " (first at line " +
                      std::to_string(lines[first]) + ")";
    }
    named.by_name.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) named.by_name[i] = order[i].index;
  }

  // Lets a caller store the problem and return false in one statement; the line stays as
  // error.line has it.
  static bool fail(std::string& problem, std::string why) {
    problem = std::move(why);
    return false;
  }
  static std::string not_an_id(std::string_view text) {
    return shown(text) + " is not an id (a whole number from 0 to 18446744073709551615)";
  }

  // A leaderboard's players come once each: checked when its section ends
  // by ordering its entries by player (which the model's board keeps), the
  // first line that repeats a player reported.
  bool end_of_section(IniError& error) {
    if (board_ == nullptr) return true;
    BoardInfo& b = *board_;
    // Cleared before any return, so the same board is not checked again by the next section or by
    // finish.
    board_ = nullptr;
    // Starts as file order: 0, 1, 2 and so on. That is already the finished index when the entries
    // came in rising order of player.
    b.by_player.resize(b.entries.size());
    for (std::uint32_t i = 0; i < b.by_player.size(); ++i) b.by_player[i] = i;
    const auto by_player = [&b](std::uint32_t x, std::uint32_t y) { return b.entries[x].player < b.entries[y].player; };
    // Entries written in the players' order need no sorting (and repeat nobody).
    const bool in_order = std::adjacent_find(b.entries.begin(), b.entries.end(),
                                             [](const BoardInfo::Entry& x, const BoardInfo::Entry& y) {
                                               // The test is >= and not >, so two neighbours with
                                               // the same player also count as out of order and go
                                               // on to the search for repeats.
                                               return x.player >= y.player;
                                             }) == b.entries.end();
    if (in_order) return true;
    std::stable_sort(b.by_player.begin(), b.by_player.end(), by_player);
    // 0 can mean none here: entry 0 is the earliest of all, so after the stable sort it starts its
    // player's run and cannot be a repeat.
    std::size_t again = 0;  // the repeat found first in the file, and its player's first entry
    std::size_t first = 0;
    // For players 9, 4, 4, 9 the sorted indices are 1, 2, 0, 3. Entry 2 repeats entry 1 and is
    // kept; entry 3 repeats entry 0 but comes later in the file.
    for (std::size_t i = 1, run = 0; i < b.by_player.size(); ++i) {
      if (b.entries[b.by_player[i]].player != b.entries[b.by_player[run]].player) {
        run = i;
      } else if (again == 0 || b.by_player[i] < again) {
        again = b.by_player[i];
        first = b.by_player[run];
      }
    }
    if (again == 0) return true;
    error.problem = "entry: player " + std::to_string(b.entries[again].player) + " has an entry already (line " +
                    std::to_string(entry_lines_[first]) + ")";
    // Replaces the line of the header that ended the section, so the message points at the
    // repeated entry.
    error.line = entry_lines_[again];
    return false;
  }

  // Null in expected_ selects the message built from expected_max_. Like the helpers below, it
  // sets the expectation before reading, so a refusal finds the text that belongs to it.
  bool u32(std::string_view v, std::uint32_t& out, std::uint32_t max = 0xFFFFFFFFu) {
    expected_ = nullptr;
    expected_max_ = max;
    std::uint32_t got = 0;
    if (!read_u32(v, got) || got > max) return false;
    out = got;
    return true;
  }
  bool i32(std::string_view v, std::int32_t& out) {
    expected_ = "a whole number from -2147483648 to 2147483647";
    return read_i32(v, out);
  }
  bool number(std::string_view v, double& out) {
    expected_ = "a number (as 12, -3, 61.5 or 1e6, from -1.7976931348623157e308 to 1.7976931348623157e308)";
    return read_double(v, out);
  }
  bool yes_no(std::string_view v, bool& out) {
    expected_ = "yes or no";
    return read_yes_no(v, out);
  }
  bool id(std::string_view v, std::uint64_t& out, std::string& why) {
    if (read_u64(v, out)) return true;
    why = not_an_id(v);
    return false;
  }
  bool list(std::string_view v, std::vector<std::string>& out, std::string& why, const char* what) {
    if (read_list(v, out)) return true;
    why = std::string("expected ") + what + " separated by commas";
    return false;
  }

  // Takes one key's value; false with `why`, or with `expected_` saying what
  // the value should have been.
  bool take(Key key, std::string_view full_key, std::string_view v, bool quoted, int line, std::string& why) {
    switch (key) {
      case Key::latency:
        return u32(v, p_.latency_ms, kMaxLatencyMs);
      case Key::state:
        expected_ = "keep or fresh";
        p_.fresh = v == "fresh";
        return v == "keep" || v == "fresh";
      case Key::state_folder:
        p_.state_folder.assign(v);
        if (v.empty()) why = "names no folder (leave the key out for the default folder)";
        return !v.empty();
      case Key::game_id: {
        std::uint64_t game = 0;
        if (!id(v, game, why)) return false;
        p_.game_id = game;
        return true;
      }
      case Key::game_path:
        p_.game_path.assign(v);
        return true;
      case Key::platform_type:
        return i32(v, p_.platform_type);
      case Key::server_time: {
        std::uint32_t t = 0;
        if (!read_u32(v, t)) {
          why = shown(v) + " is not a time in seconds from 0 to 4294967295";
          return false;
        }
        p_.server_time = t;
        return true;
      }
      case Key::computer_uptime:
        return u32(v, p_.computer_uptime);
      case Key::players_online:
        return i32(v, p_.players_online);
      case Key::players_offline:
        return i32(v, p_.players_offline);
      case Key::player_id:
        return id(v, p_.player_id, why);
      case Key::player_name:
        p_.player.name.assign(v);
        return true;
      case Key::player_level:
        return u32(v, p_.player.level);
      case Key::player_avatar:
        p_.player.avatar.assign(v);
        return true;
      case Key::logged_in:
        return yes_no(v, p_.logged_in);
      case Key::user_name:
        user_->name.assign(v);
        return true;
      case Key::user_level:
        return u32(v, user_->level);
      case Key::user_avatar:
        user_->avatar.assign(v);
        return true;
      case Key::user_friend:
        return yes_no(v, user_->is_friend);
      case Key::achieved: {
        std::vector<std::string> names;
        if (!list(v, names, why, "achievement names")) return false;
        for (std::string& n : names) {
          // The name is copied into the list of lines before it is moved into the set; the other
          // way round the list would get a moved-from string.
          achieved_lines_.emplace_back(n, line);
          user_->achieved.insert(std::move(n));
        }
        return true;
      }
      case Key::user_stat: {
        // The table knows this key only as "stat.", so the stat's name is cut from the key as
        // written: stat.kills gives "kills".
        const std::string stat(full_key.substr(5));
        if (!number(v, user_->stats[stat])) return false;
        user_stat_lines_.emplace_back(stat, line);
        return true;
      }
      case Key::unlocked:
        return yes_no(v, achievement_->unlocked);
      case Key::progress:
        return u32(v, achievement_->progress);
      case Key::max:
        return u32(v, achievement_->max);
      case Key::global_percent:
        return number(v, achievement_->global_percent);
      case Key::info:
        achievement_->info.assign(v);
        return true;
      case Key::value:
        return number(v, stat_->value);
      case Key::global:
        return number(v, stat_->global);
      case Key::sort:
        expected_ = "descending (highest score first) or ascending";
        board_->ascending = v == "ascending";
        return v == "descending" || v == "ascending";
      case Key::entry:
        // `quoted` is about the value as a whole: quotes may go round the extra info, but a line
        // written as "7 100" in quotes is refused.
        if (quoted || !read_board_entry(v, *board_, quoted_)) {
          why = "expected PLAYER SCORE [EXTRA INFO], as in 76561198000000077 1500 ghost";
          return false;
        }
        // Pushed only after the entry was added to the board, which keeps the lines and the
        // entries at the same indices.
        entry_lines_.push_back(line);
        return true;
      case Key::content:
        file_->assign(v);
        return true;
      case Key::words:
        // words may come on several lines; read_list appends, so they add up to one list.
        return list(v, p_.bad_words, why, "words");
      case Key::fail:
        return fault(v, p_.fail, failable_exports(), "call can fail", why);
      case Key::never_answer:
        return fault(v, p_.never_answer, answered_exports(), "answer can be held back", why);
      case Key::offline_after: {
        std::uint32_t t = 0;
        if (!read_u32(v, t)) {
          why = shown(v) + " is not a number of seconds";
          return false;
        }
        p_.offline_after_s = t;
        return true;
      }
      case Key::restart:
        return yes_no(v, p_.restart);
    }
    // Reached by no listed key. With no default in the switch, compilers that check enum switches
    // can point out a Key without a case.
    return false;
  }

  // Reads "EXPORT" or "EXPORT CALL". "railStorageRead" alone marks every call, and
  // "railStorageRead 3" adds 3 to the set of calls.
  static bool fault(std::string_view v, std::map<std::string, Fault>& faults, const std::vector<std::string>& exports,
                    const char* what, std::string& why) {
    const std::size_t space = find_blank(v);
    const std::string_view export_name = v.substr(0, space);
    if (std::find(exports.begin(), exports.end(), export_name) == exports.end()) {
      why = (export_name.empty() ? std::string("no export named") : shown(export_name) + " is not an export") + " whose " +
            what + " (docs/dev-backend.md lists them)";
      return false;
    }
    // Creates the export's record at its first mention and finds it again later, so lines for
    // calls 1 and 3 of one export leave both numbers in it.
    Fault& f = faults[std::string(export_name)];
    if (space == std::string_view::npos) {
      f.always = true;
      return true;
    }
    std::uint32_t call = 0;
    const std::string_view number = trim_blanks(v.substr(space));
    // Calls are counted from 1, so 0 is refused, as is an empty number after a trailing blank.
    if (!read_u32(number, call) || call == 0) {
      why = shown(number) + " is not a call number (1 for the first call, 2 for the second, ...)";
      return false;
    }
    f.calls.insert(call);
    return true;
  }

  Profile& p_;
  const KindKeys* kind_ = nullptr;
  std::vector<int> seen_;  // the line of each key of the section so far, 0 for none
  // What a value that was refused should have been: a text, or (null) a
  // whole number up to expected_max_. Literals: this runs for every value.
  const char* expected_ = nullptr;
  std::uint32_t expected_max_ = 0;
  // The objects that the open section fills in. Apart from board_ they are not cleared when a
  // section ends; only keys of the matching kind use them, and such a section has set them first.
  UserInfo* user_ = nullptr;
  AchievementInfo* achievement_ = nullptr;
  StatInfo* stat_ = nullptr;
  BoardInfo* board_ = nullptr;
  std::string* file_ = nullptr;
  std::vector<int> entry_lines_;  // the board's entries' lines
  std::string quoted_;            // an entry's extra info in quotes, its escapes read
  // The line of each unnamed section met so far, by kind.
  std::map<std::string_view, int> singles_;
  // The lines of the named sections, each kind's in the order read.
  std::map<std::uint64_t, int> user_lines_;
  std::map<std::string_view, int> board_lines_;
  std::vector<int> achievement_lines_, stat_lines_, file_lines_;
  // References from [user] sections with their lines, checked in finish once all achievements and
  // stats are known.
  std::vector<std::pair<std::string, int>> achieved_lines_;
  std::vector<std::pair<std::string, int>> user_stat_lines_;
  std::size_t user_stats_from_ = 0;
  int player_line_ = 0;
};

// "profiles/a.ini" gives "profiles", and a bare "a.ini" gives ".". Windows paths may use either
// slash, so the last of both kinds counts there.
std::string folder_of(const std::string& path) {
#if defined(_WIN32)
  const std::size_t cut = path.find_last_of("\\/");
#else
  const std::size_t cut = path.find_last_of('/');
#endif
  return cut == std::string::npos ? "." : path.substr(0, cut);
}

}  // namespace

// The exports that `fail` in [faults] accepts. Names are compared letter for letter, so the
// spelling here, "railInitAcheivements" included, is what a profile has to write. The list is
// built at the first call and lives until the program ends, so the reference stays good.
const std::vector<std::string>& failable_exports() {
  static const std::vector<std::string> names = {
      "railInitialize",         "railShowFriends",
      "railGetUserInfo",        "railInitAcheivements",
      "railMarkAchieved",       "railProgressAchievement",
      "railClearAchievement",   "railSyncAchievement",
      "railUpdateGlobalAchievements", "railLoadOtherAchieveInfo",
      "railInitStats",          "railSetStatValue",
      "railSetStatAverage",     "railUpdateStats",
      "railGetPlayersOnline",   "railLoadOtherStatsInfo",
      "railLoadLeaderboard",    "railSetLeaderboardEntryBest",
      "railSetLeaderboardEntryRewrite", "railLoadLeaderboardRangePlayer",
      "railLoadLeaderboardRange", "railStorageDelete",
      "railStorageRead",        "railStorageWrite",
      "railFilterBadWords",     "railCheckBadWords",
  };
  return names;
}

// The exports that `never_answer` accepts. All of them are in failable_exports too, but not the
// reverse: railStorageRead can be made to fail, yet has no answer to hold back here.
const std::vector<std::string>& answered_exports() {
  static const std::vector<std::string> names = {
      "railGetUserInfo",          "railInitAcheivements",           "railSyncAchievement",
      "railUpdateGlobalAchievements", "railLoadOtherAchieveInfo",   "railInitStats",
      "railUpdateStats",          "railGetPlayersOnline",           "railLoadOtherStatsInfo",
      "railLoadLeaderboard",      "railSetLeaderboardEntryBest",    "railSetLeaderboardEntryRewrite",
      "railLoadLeaderboardRangePlayer", "railLoadLeaderboardRange",
  };
  return names;
}

bool read_u64(std::string_view text, std::uint64_t& out) {
  std::uint64_t v = 0;
  // The test for empty is needed because read_digits returns 0 for it, which equals its size. A
  // number followed by anything else stops short of the size and is refused.
  if (text.empty() || read_digits(text, 0, v) != text.size()) return false;
  out = v;
  return true;
}

bool read_u32(std::string_view text, std::uint32_t& out) {
  std::uint64_t v = 0;
  if (!read_u64(text, v) || v > 0xFFFFFFFFull) return false;
  out = static_cast<std::uint32_t>(v);
  return true;
}

bool read_i32(std::string_view text, std::int32_t& out) {
  const bool negative = !text.empty() && text[0] == '-';
  std::uint64_t v = 0;
  if (!read_u64(negative ? text.substr(1) : text, v)) return false;
  // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not.
  if (negative ? v > 2147483648ull : v > 2147483647ull) return false;
  // Negated as a 64-bit number, because 2147483648 does not fit in an int32 before the minus is
  // applied.
  out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v)) : static_cast<std::int32_t>(v);
  return true;
}

bool read_double(std::string_view text, double& out) {
  // A digit or a point first (after a minus): not inf, nan, a sign + or blanks.
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  // Most are whole numbers that a double holds exactly: read as such.
  std::uint64_t whole = 0;
  // Fifteen digits stay below 10^15, well under 2^53, up to which a double holds each whole number
  // exactly. Longer texts, and those with a point or exponent, go on to from_chars.
  if (text.size() - first <= 15 && read_u64(std::string_view(text.data() + first, text.size() - first), whole)) {
    out = first == 1 ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
  }
  if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) return false;
  const char* end = text.data() + text.size();
  double v = 0;
  // Out of range (to infinity, or to zero from digits that are not) is an error here.
  const auto got = std::from_chars(text.data(), end, v, std::chars_format::general);
  // Text left over, as in "12abc", is refused too. from_chars reads a point as the decimal sign
  // whatever the locale, so a profile reads alike on each machine.
  if (got.ec != std::errc() || got.ptr != end) return false;
  out = v;
  return true;
}

// Case matters: "Yes" and "TRUE" are refused.
bool read_yes_no(std::string_view text, bool& out) {
  if (text == "yes" || text == "1" || text == "true") {
    out = true;
    return true;
  }
  if (text == "no" || text == "0" || text == "false") {
    out = false;
    return true;
  }
  return false;
}

bool read_profile_text(std::string_view text, const std::string& path, Profile& profile, std::string& error) {
  // Everything is read into a fresh Profile and moved out at the end, so on failure the caller's
  // profile is untouched. Values from an earlier read do not mix with the new ones either.
  Profile read_in;
  read_in.path = path;
  read_in.folder = folder_of(path);
  Reader reader(read_in);
  IniError bad;
  // finish runs only if parsing succeeded. Either one leaves its line and problem in `bad`, which
  // gives a message like "a.ini:12: latency: ...".
  if (!parse_ini(text, reader, bad) || !reader.finish(bad)) {
    error = path + ":" + std::to_string(bad.line) + ": " + bad.problem;
    return false;
  }
  profile = std::move(read_in);
  return true;
}

bool read_profile(const std::string& path, Profile& profile, std::string& error) {
  std::string text;
  const std::wstring native = platform::path_from_utf8(path);
  // One byte more than the limit is asked for, so a file that is too large shows as such without
  // being read whole. A path that comes out empty in its native form counts as a failed read.
  const platform::ReadResult read =
      native.empty() ? platform::ReadResult::failed : platform::read_file(native, text, kMaxTextBytes + 1);
  if (read != platform::ReadResult::ok) {
    error = path + (read == platform::ReadResult::missing ? ": there is no such file" : ": cannot be read");
    return false;
  }
  if (text.size() > kMaxTextBytes) {
    error = path + ": larger than " + kMaxTextSize + ": a profile holds at most " + std::to_string(kMaxTextBytes) + " bytes";
    return false;
  }
  return read_profile_text(text, path, profile, error);
}

}  // namespace sim
