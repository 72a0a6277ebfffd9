#include "leaderboards/leaderboard_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/rail_id.h"

namespace {

// The members after the extra info at their longest: ","player_id":" and 20
// digits, ","rank": and 11 characters, ,"value": and 24 characters
// ("-2.2250738585072014e-308"), and the closing brace.
constexpr std::size_t kTailBound = 15 + 20 + 10 + 11 + 9 + 24 + 1;
// One entry's line, and the bytes of extra info written into it at a time:
// a separating comma, the opening, a piece escaped at six characters a byte,
// and the tail fit.
constexpr std::size_t kLine = 1024;
constexpr std::size_t kOpening = 15;  // {"extra_info":"
constexpr std::size_t kExtraPiece = (kLine - 1 - kOpening - kTailBound) / 6;

char* put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

char* put_real(char* p, char* end, double value) {
  if (std::isnan(value)) return put(p, "null");
  if (std::isinf(value)) return put(p, value < 0 ? "-1e+9999" : "1e+9999");
  // to_chars in general form is printf's %.17g, without the locale's
  // decimal point.
  char* const digits = p;
  p = std::to_chars(p, end, value, std::chars_format::general, 17).ptr;
  if (std::find_if(digits, p, [](char c) { return c == '.' || c == 'e'; }) == p) p = put(p, ".0");
  return p;
}

// The escape of a byte that cannot stand in a JSON string as it is, or null.
const char* short_escape(unsigned char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      return nullptr;
  }
}

// The characters of a JSON string, without its quotation marks; at most six
// for each byte of `text`.
char* put_escaped(char* p, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != '"' && c != '\\') {
      *p++ = ch;
    } else if (const char* escape = short_escape(c)) {
      p = put(p, {escape, 2});
    } else {
      p = put(p, "\\u00");
      *p++ = kHex[c >> 4];
      *p++ = kHex[c & 0xF];
    }
  }
  return p;
}

char* put_tail(char* p, char* end, const rail::LeaderboardEntryRecord& record) {
  p = put(p, "\",\"player_id\":\"");
  p = write_rail_id(p, record.player);
  p = put(p, "\",\"rank\":");
  p = std::to_chars(p, end, record.rank).ptr;
  p = put(p, ",\"value\":");
  p = put_real(p, end, record.score);
  *p++ = '}';
  return p;
}

// Formats an entry in lines on the stack and hands each to `emit(line,
// size)`: an extra info too long for one line goes out in pieces first, and
// the last line ends with the tail.
template <class Emit>
void format_entry(const rail::LeaderboardEntryRecord& record, bool comma, Emit&& emit) {
  std::string_view extra = record.extra_info.view();
  char line[kLine];
  char* p = line;
  if (comma) *p++ = ',';
  p = put(p, "{\"extra_info\":\"");
  for (;;) {
    const std::string_view piece = extra.substr(0, kExtraPiece);
    extra.remove_prefix(piece.size());
    p = put_escaped(p, piece);
    if (extra.empty()) break;
    emit(line, static_cast<std::size_t>(p - line));
    p = line;
  }
  p = put_tail(p, line + sizeof line, record);
  emit(line, static_cast<std::size_t>(p - line));
}

// Where the document goes. It must end up in one block, and its size is
// known only at the end. While the string's block has room the text goes
// straight in (a block kept from an earlier text usually has); past that,
// into pieces of a fixed size, joined once at the end into a block of the
// whole text and a sixteenth more, so that a slightly longer text next time
// fits. At its peak that holds the text twice, in pieces and joined: the
// least one pass can do (a string that doubles holds up to three times its
// text while it moves).
class Output {
 public:
  explicit Output(std::string& out) : out_(out) {}

  void append(const char* s, std::size_t n) {
    if (pieces_.empty() && out_.capacity() - out_.size() >= n) {
      out_.append(s, n);
      return;
    }
    while (n > 0) {
      if (pieces_.empty() || pieces_.back().size() == kPiece) {
        pieces_.emplace_back();
        pieces_.back().reserve(kPiece);
      }
      std::string& piece = pieces_.back();
      const std::size_t part = std::min(n, kPiece - piece.size());
      piece.append(s, part);
      s += part;
      n -= part;
    }
  }

  void finish() {
    if (pieces_.empty()) return;
    // A new string: reserving in the old one would take twice its block
    // when that is more than asked for (the growth of a string).
    std::uint64_t total = out_.size();
    for (const std::string& piece : pieces_) total += piece.size();
    std::string joined;
    joined.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total + total / 16, joined.max_size())));
    joined += out_;
    for (std::string& piece : pieces_) {
      joined += piece;
      std::string().swap(piece);
    }
    out_.swap(joined);
  }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;
  std::string& out_;
  std::vector<std::string> pieces_;
};

}  // namespace

void append_entry_json(std::string& out, const rail::LeaderboardEntryRecord& record) {
  format_entry(record, false, [&](const char* line, std::size_t size) { out.append(line, size); });
}

void append_entries_json(std::string& out, rail::LeaderboardEntries& entries) {
  Output text(out);
  text.append("[", 1);
  rail::LeaderboardEntryRecord record;  // one record serves every index
  bool any = false;
  for (std::int32_t i = std::max(entries.EntryCount(), std::int32_t{0}) - 1; i >= 0; --i) {
    if (entries.GetEntry(static_cast<std::uint32_t>(i), &record) != 0) continue;
    format_entry(record, any, [&](const char* line, std::size_t size) { text.append(line, size); });
    any = true;
  }
  text.append("]\n", 2);
  text.finish();
}
