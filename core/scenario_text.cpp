#include "core/scenario_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scenario_text {

namespace {

struct ShortEscape {
  char letter;
  char byte;
};
// Read and written alike, so that a quoted text reads back as the same bytes.
constexpr ShortEscape kShortEscapes[] = {{'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

// How each byte is written in a quoted text: its own letter after a
// backslash, a hex escape, or as it is.
struct ByteForms {
  char letter[256];  // the short escape's letter, 0 for none
  bool as_is[256];
  constexpr ByteForms() : letter{}, as_is{} {
    for (int b = 0; b < 256; ++b) as_is[b] = b >= 0x20 && b != 0x7F;
    for (const ShortEscape& e : kShortEscapes) {
      letter[static_cast<unsigned char>(e.byte)] = e.letter;
      as_is[static_cast<unsigned char>(e.byte)] = false;
    }
  }
};
constexpr ByteForms kForms;

// Texts may be long, and most of their bytes stand as they are: runs of
// them are found eight bytes at a time and copied whole.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

std::uint64_t word_at(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
// Whether a byte of `w` is `byte`; whether one is below `limit` (at most 0x80).
bool has_byte(std::uint64_t w, unsigned char byte) {
  const std::uint64_t x = w ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}
bool has_below(std::uint64_t w, unsigned char limit) { return ((w - kOnes * limit) & ~w & kHighs) != 0; }

// How many bytes from `p` on are written as they are.
std::size_t plain_run(const char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t w = word_at(p + i);
    if (has_below(w, 0x20) || has_byte(w, 0x7F) || has_byte(w, '"') || has_byte(w, '\\')) break;
  }
  while (i < n && kForms.as_is[static_cast<unsigned char>(p[i])]) ++i;
  return i;
}

// How many bytes from `p` on are neither a quote nor a backslash.
std::size_t unquoted_run(const char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t w = word_at(p + i);
    if (has_byte(w, '"') || has_byte(w, '\\')) break;
  }
  while (i < n && p[i] != '"' && p[i] != '\\') ++i;
  return i;
}

}  // namespace

int short_escape(char letter) {
  for (const ShortEscape& e : kShortEscapes) {
    if (e.letter == letter) return static_cast<unsigned char>(e.byte);
  }
  return -1;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool read_quoted(std::string_view text, std::size_t& i, std::string& out, std::string& error) {
  const std::size_t start = i++;
  // Most texts have no escape: such a text is taken whole.
  const std::size_t plain = unquoted_run(text.data() + i, text.size() - i);
  if (i + plain < text.size() && text[i + plain] == '"') {
    out.append(text.data() + i, plain);
    i += plain + 1;
    return true;
  }
  // Written in place, in one pass: texts may be long. The text cannot be
  // longer than what is left of the line.
  const std::size_t first = out.size();
  out.resize(first + (text.size() - i));
  char* o = out.empty() ? nullptr : &out[first];
  std::size_t n = 0;
  while (i < text.size() && text[i] != '"') {
    const std::size_t run = unquoted_run(text.data() + i, text.size() - i);
    if (run > 0) {
      std::memcpy(o + n, text.data() + i, run);
      n += run;
      i += run;
      continue;
    }
    const char c = text[i++];
    if (c != '\\') {
      o[n++] = c;
      continue;
    }
    if (i >= text.size()) break;
    const char e = text[i++];
    if (e == 'x') {
      // Two hex digits give any byte, so texts can hold control and
      // high bytes exactly.
      const int hi = i < text.size() ? hex_digit(text[i]) : -1;
      const int lo = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
      if (hi < 0 || lo < 0) {
        out.resize(first + n);
        error = "\\x needs two hex digits";
        return false;
      }
      o[n++] = static_cast<char>(hi * 16 + lo);
      i += 2;
      continue;
    }
    const int byte = short_escape(e);
    if (byte < 0) {
      out.resize(first + n);
      error = std::string("unknown escape \\") + e + " in a text (known: \\\" \\\\ \\n \\r \\t \\xHH)";
      return false;
    }
    o[n++] = static_cast<char>(byte);
  }
  out.resize(first + n);
  if (i >= text.size()) {
    error = "the text starting at column " + std::to_string(start + 1) + " has no closing quote";
    return false;
  }
  ++i;
  return true;
}

namespace {

// Writes the number into `buf` (40 bytes) and returns its length: as "%.*g"
// writes it with the fewest digits that read back as the same double. The
// shortest form's digits count them (printf's own would take a try for
// each precision, and every recorded or replayed number comes here).
std::size_t write_number(char* buf, double value) {
  if (std::isnan(value)) return std::snprintf(buf, 40, "NaN");
  if (std::isinf(value)) return std::snprintf(buf, 40, value > 0 ? "Infinity" : "-Infinity");
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    // Its digits as an integer's ("%.0f" gives the same, at several times
    // the cost), but for minus zero, which keeps its sign.
    if (value == 0 && std::signbit(value)) return static_cast<std::size_t>(std::snprintf(buf, 40, "-0"));
    return static_cast<std::size_t>(std::to_chars(buf, buf + 40, static_cast<long long>(value)).ptr - buf);
  }
  // "d.ddde±x": the digits before the exponent, less the point.
  const char* end = std::to_chars(buf, buf + 40, value, std::chars_format::scientific).ptr;
  int digits = 0;
  for (const char* c = buf; c != end && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9' ? 1 : 0;
  return static_cast<std::size_t>(std::to_chars(buf, buf + 40, value, std::chars_format::general, digits).ptr - buf);
}

}  // namespace

std::string format_number(double value) {
  char buf[40];
  return std::string(buf, write_number(buf, value));
}

void append_number(std::string& out, double value) {
  char buf[40];
  out.append(buf, write_number(buf, value));
}

void append_quoted(std::string& out, std::string_view text, ByteEscape escape) {
  // One pass: runs of bytes that stand as they are go whole, each other
  // byte as its escape. Escapes and the runs between them gather in a
  // small buffer, appended when full, so that a text of many escapes (JSON
  // within JSON) is not an append for each; a long run is appended itself.
  const char* const data = text.data();
  const std::size_t size = text.size();
  out.reserve(out.size() + size + 2);
  char buf[256];
  std::size_t n = 0;
  auto put = [&](const char* p, std::size_t count) {
    if (n + count > sizeof buf) {
      out.append(buf, n);
      n = 0;
      if (count > sizeof buf) {
        out.append(p, count);
        return;
      }
    }
    std::memcpy(buf + n, p, count);
    n += count;
  };
  buf[n++] = '"';
  static const char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < size;) {
    const std::size_t run = plain_run(data + i, size - i);
    put(data + i, run);
    i += run;
    if (i == size) break;
    const unsigned char b = static_cast<unsigned char>(data[i++]);
    if (kForms.letter[b] != 0) {
      const char escaped[2] = {'\\', kForms.letter[b]};
      put(escaped, 2);
    } else if (escape == ByteEscape::hex) {
      const char escaped[4] = {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
      put(escaped, 4);
    } else {
      const char escaped[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
      put(escaped, 6);
    }
  }
  put("\"", 1);
  out.append(buf, n);
}

std::string quote(std::string_view text, ByteEscape escape) {
  std::string out;
  append_quoted(out, text, escape);
  return out;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", byte);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace scenario_text
