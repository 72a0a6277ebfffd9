// The line-based text of a profile and of the model's stored state: a
// `[kind]` or `[kind NAME]` line opens a section, `key = value` lines fill
// it, lines starting with `;` or `#` are comments. UTF-8, CRLF or LF, an
// optional byte-order mark. A value is the rest of its line, trimmed, or a
// text in double quotes with the scenario escapes (\" \\ \n \r \t \xHH).
// This file reads the lines; what the sections and keys mean is up to the
// reader of the text (profile.cpp, state_store.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The most a profile or a file of the stored state may hold: larger ones are
// refused whole, so that a process never runs out of memory on one.
constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;
constexpr const char* kMaxTextSize = "64 MB";

struct IniError {
  int line = 0;  // 0: about the whole text
  std::string problem;
};

// What parse_ini hands on, line by line; each returns false with the
// problem in `error` to stop there (its line is the line's own, unless the
// problem is about another). The texts are valid until the next line is read.
class IniReader {
 public:
  virtual ~IniReader() = default;
  // A [kind] or [kind NAME] line.
  virtual bool section(std::string_view kind, std::string_view name, bool named, IniError& error) = 0;
  // A key = value line of the section before it (there always is one).
  virtual bool entry(std::string_view key, std::string_view value, bool quoted, IniError& error) = 0;
};

// False with the first bad line's number and problem.
bool parse_ini(std::string_view text, IniReader& reader, IniError& error);

// The same lines kept whole, for texts read more than once.
struct IniEntry {
  std::string key;
  std::string value;  // escapes read, quotes gone
  bool quoted = false;
  int line = 0;
};
struct IniSection {
  std::string kind;  // the first word, e.g. "leaderboard"
  std::string name;  // what follows it, e.g. "Scores"; may be empty
  bool named = false;
  int line = 0;
  std::vector<IniEntry> entries;
};
bool parse_ini(std::string_view text, std::vector<IniSection>& sections, IniError& error);

// Blanks are spaces and tabs. (By hand, and inline: every line of a profile
// meets these, and find_first_of and its kin look each byte up with a call.)
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
// The text without the blanks at its ends.
inline std::string_view trim_blanks(std::string_view s) {
  std::size_t first = 0;
  std::size_t end = s.size();
  while (first < end && is_blank(s[first])) ++first;
  while (end > first && is_blank(s[end - 1])) --end;
  return s.substr(first, end - first);
}
// The first blank from `from` on, or npos. (What it passes is a word or a
// number: a few bytes, fewer than a call to find a byte costs.)
inline std::size_t find_blank(std::string_view s, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (is_blank(s[i])) return i;
  }
  return std::string_view::npos;
}

// A whole text in quotes (as a value may be written) read into its bytes;
// false with the problem.
bool read_quoted_text(std::string_view text, std::string& out, std::string& problem);

// Any bytes in quotes, so that parse_ini reads them back as the same bytes:
// UTF-8 as it is, every other byte that cannot stand in a line escaped.
std::string ini_quote(std::string_view bytes);
// A value or a section name written plain where it reads back as it is,
// else in quotes.
std::string ini_value(std::string_view value);
std::string ini_name(std::string_view name);

}  // namespace sim
