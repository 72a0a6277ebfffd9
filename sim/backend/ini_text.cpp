/*
 * Reads INI text line by line and writes values and names in a form that the reader takes back.
 * parse_ini() checks the bytes, splits each line and hands sections and entries to an IniReader in
 * the order of the text, stopping at the first problem or when the reader returns false; the
 * overload with a vector does the same through a reader that copies everything. ini_value() and
 * ini_name() leave a text bare where that reads back unchanged, and otherwise pass it to
 * ini_quote().
 */
#include "sim/backend/ini_text.h"

#include <cstdint>
#include <cstring>

#include "core/scenario_text.h"

namespace sim {

namespace {

// The length of the UTF-8 character at s[i] (no stray continuation bytes,
// no overlong or surrogate forms, nothing past U+10FFFF), 0 when it is none.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  // The lead byte gives the number of continuation bytes and the smallest code point that needs
  // that many. C3 A9 gives (3 << 6) | 0x29 = 0xE9, at least 0x80, so the length is 2; C0 80 gives
  // 0, below 0x80, and is refused as overlong.
  const unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 1, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  // The last continuation byte, at i + n, must lie inside the text.
  if (i + n >= s.size()) return 0;
  for (std::size_t k = 1; k <= n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

bool is_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = utf8_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// What is wrong with a line's bytes: not UTF-8, or a zero byte (which no
// text may hold as it is); null for nothing.
const char* bad_bytes(std::string_view s) {
  // Most lines are ASCII without a zero: looked at eight bytes at a time.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  std::uint64_t highs = 0;
  std::uint64_t zeros = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    highs |= word;
    // Leaves the high bit set in a byte that is zero: 0x00 - 1 borrows to 0xFF, and ~0x00 keeps
    // its high bit. 0x41 gives 0x40, and a byte from 0x80 up is cleared by ~word. The other bits
    // mean nothing and are masked off once, after the loop.
    zeros |= (word - kOnes) & ~word;
  }
  if (i < s.size() && s.size() >= 8) {
    // The last bytes as the last eight, again in part.
    std::uint64_t word;
    // For 13 bytes the loop took 0 to 7 and this takes 5 to 12; seeing some twice does no harm, as
    // the bits are only gathered with |.
    std::memcpy(&word, s.data() + s.size() - 8, 8);
    highs |= word;
    zeros |= (word - kOnes) & ~word;
  } else {
    for (; i < s.size(); ++i) {
      const std::uint64_t b = static_cast<unsigned char>(s[i]);
      highs |= b;
      zeros |= b == 0 ? 0x80 : 0;
    }
  }
  if ((zeros & kHighs) != 0 && s.find('\0') != std::string_view::npos) {
    return "a zero byte (write \\x00 in a text in quotes)";
  }
  // Without a high bit the text is ASCII, so the slower walk over its characters is skipped.
  return (highs & kHighs) == 0 || is_utf8(s) ? nullptr : "not UTF-8 text";
}

// The text in quotes that starts at line[at] into `out` (emptied first);
// true when only blanks follow its closing quote and then `then`.
bool read_quoted(std::string_view line, std::size_t at, std::string_view then, std::string& out,
                 std::string& problem) {
  out.clear();
  // When only the tail after the closing quote is wrong, this function returns false without
  // setting a problem; callers take an empty problem to mean that and word the message themselves.
  if (!scenario_text::read_quoted(line, at, out, problem)) return false;
  return trim_blanks(line.substr(at)) == then;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and fail the
// first test.
bool plain_byte(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; }

}  // namespace

// The views passed to the reader point into the text or into `quoted`, which the next quoted name
// or value overwrites, so a reader must copy what it keeps.
bool parse_ini(std::string_view text, IniReader& reader, IniError& error) {
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::string quoted;  // the bytes of a text in quotes, its escapes read
  int number = 0;
  bool in_section = false;
  // A text whose bytes are all good as a whole needs no line looked at for
  // them (a line break is no part of a UTF-8 character, nor a zero byte).
  const bool good_bytes = bad_bytes(text) == nullptr;
  error = {};
  const auto bad = [&](std::string problem) {
    error.problem = std::move(problem);
    return false;
  };
  while (start <= text.size()) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    error.line = number;
    if (const char* problem = good_bytes ? nullptr : bad_bytes(raw)) return bad(problem);
    const std::string_view line = trim_blanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (line[0] == '[') {
      // A line that passes has at least two characters, since a lone [ does not end with ], so the
      // size - 2 below cannot wrap.
      if (line.back() != ']') return bad("a section line ends with ]");
      const std::string_view inner = trim_blanks(line.substr(1, line.size() - 2));
      const std::size_t space = find_blank(inner);
      const std::string_view kind = inner.substr(0, space);
      std::string_view name = space == std::string_view::npos ? std::string_view() : trim_blanks(inner.substr(space));
      if (kind.empty()) return bad("a section needs a kind, as in [player] or [leaderboard Scores]");
      if (!name.empty() && name[0] == '"') {
        if (!read_quoted(raw, raw.find('"'), "]", quoted, error.problem)) {
          return error.problem.empty() ? bad("nothing may follow the quoted name of a section") : false;
        }
        name = quoted;
      }
      in_section = true;
      // The third argument tells [kind ""] from [kind]: both names are empty, but in the first the
      // inner text is longer than the kind.
      if (!reader.section(kind, name, !name.empty() || inner.size() > kind.size(), error)) return false;
    } else {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) return bad("expected \"key = value\", a [section] line or a comment (; or #)");
      const std::string_view key = trim_blanks(line.substr(0, equals));
      // An unquoted value runs to the end of the line, so a ; or # after it is part of the value,
      // not a comment.
      std::string_view value = trim_blanks(line.substr(equals + 1));
      if (key.empty()) return bad("a key goes before the =");
      if (!in_section) return bad("\"" + std::string(key) + "\" comes before any [section]");
      const bool is_quoted = !value.empty() && value[0] == '"';
      if (is_quoted) {
        // Searching from the = skips any quote that stands in the key.
        if (!read_quoted(raw, raw.find('"', raw.find('=')), "", quoted, error.problem)) {
          return error.problem.empty() ? bad("nothing may follow the closing quote of a value") : false;
        }
        value = quoted;
      }
      if (!reader.entry(key, value, is_quoted, error)) return false;
    }
    if (end == text.size()) break;
  }
  // error.line was set for each line on the way, so success clears it again.
  error = {};
  return true;
}

namespace {

class Collector : public IniReader {
 public:
  explicit Collector(std::vector<IniSection>& sections) : sections_(sections) {}
  bool section(std::string_view kind, std::string_view name, bool named, IniError& error) override {
    sections_.push_back({std::string(kind), std::string(name), named, error.line, {}});
    return true;
  }
  bool entry(std::string_view key, std::string_view value, bool quoted, IniError& error) override {
    // back() needs a section to exist; parse_ini() refuses an entry that comes before one.
    sections_.back().entries.push_back({std::string(key), std::string(value), quoted, error.line});
    return true;
  }

 private:
  std::vector<IniSection>& sections_;
};

}  // namespace

// After a failure `sections` still holds what was read before the bad line.
bool parse_ini(std::string_view text, std::vector<IniSection>& sections, IniError& error) {
  sections.clear();
  Collector collector(sections);
  return parse_ini(text, collector, error);
}

// Blanks may follow the closing quote, but none may come before the opening one.
bool read_quoted_text(std::string_view text, std::string& out, std::string& problem) {
  if (text.empty() || text[0] != '"') {
    problem = "expected a text in quotes";
    return false;
  }
  if (read_quoted(text, 0, "", out, problem)) return true;
  if (problem.empty()) problem = "nothing may follow the closing quote";
  return false;
}

std::string ini_quote(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    // A byte that starts no valid character gets 0; it alone is then written as an escape, and the
    // next byte is looked at afresh.
    const std::size_t n = static_cast<unsigned char>(c) < 0x80 ? 1 : utf8_length(bytes, i);
    if (n > 1) {
      out.append(bytes.data() + i, n);
      i += n;
      continue;
    }
    ++i;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n' || c == '\r' || c == '\t') {
      out += '\\';
      out += c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
    } else if (n == 1 && plain_byte(c)) {
      out += c;
    } else {
      const unsigned char b = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  out += '"';
  return out;
}

// Quotes are needed for what parse_ini() would change or refuse: blanks at the ends would be
// trimmed and a leading quote would open a quoted text. An empty value is written as "".
std::string ini_value(std::string_view value) {
  bool plain = !value.empty() && value[0] != '"' && value.front() != ' ' && value.back() != ' ' &&
               value.front() != '\t' && value.back() != '\t' && is_utf8(value);
  for (const char c : value) plain = plain && plain_byte(c);
  return plain ? std::string(value) : ini_quote(value);
}

// Stricter than ini_value(): a ] or a quote anywhere in the name also calls for quotes. Blanks
// inside may stay bare, as the section line is split only at its first blank.
std::string ini_name(std::string_view name) {
  bool plain = !name.empty() && name.front() != ' ' && name.back() != ' ' && name.front() != '\t' &&
               name.back() != '\t' && name.front() != '"' && is_utf8(name);
  for (const char c : name) plain = plain && plain_byte(c) && c != ']' && c != '"';
  return plain ? std::string(name) : ini_quote(name);
}

}  // namespace sim
