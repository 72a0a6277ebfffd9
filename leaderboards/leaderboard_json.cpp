#include "leaderboards/leaderboard_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// The members after the extra info at their longest: ","player_id":" and 20
// digits, ","rank": and 11 characters, ,"value": and 24 characters
// ("-2.2250738585072014e-308"), and the closing brace.
constexpr std::size_t kTailBound = 15 + 20 + 10 + 11 + 9 + 24 + 1;
// One entry's line, and the bytes of extra info written into it at a time:
// the opening, a piece escaped at six characters a byte, and the tail fit.
constexpr std::size_t kLine = 512;
constexpr std::size_t kExtraPiece = (kLine - 15 - kTailBound) / 6;

// Indices walked before the rest of the text is reserved from what they took.
constexpr std::int32_t kSampleIndices = 32;
// What a sampled entry is taken to need before any is seen.
constexpr std::size_t kEntryGuess = 128;
// The most reserved ahead; a longer text grows as it is written. Far beyond a
// game's downloads (100,000 entries are about 10 MB), yet an SDK whose count
// is far beyond what it hands out does not make us take a huge block.
constexpr std::uint64_t kMaxReservation = std::uint64_t{64} << 20;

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

// Makes room for `wanted` bytes in all, if it can be had: a reservation is a
// hint, without it the text grows as it is written. The text so far is set
// aside while the block changes, so the old block (which may hold the whole
// previous text) is given back before the new one is taken; only a few
// entries are written when this is called.
void make_room(std::string& out, std::uint64_t wanted) {
  if (wanted <= out.capacity()) return;
  const std::string written(out);
  std::string().swap(out);
  try {
    out.reserve(static_cast<std::size_t>(wanted));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  out.append(written);
}

// Reserves the rest once the sampled indices show what an index takes: their
// average for each index left, and an eighth more for entries longer than
// the sample's (ranks, scores and extra infos vary in length). A large text
// is then written without being moved, in a block about an eighth larger.
// The count alone gives no bound: an extra info may be of any length.
void reserve_rest(std::string& out, std::size_t first_entry, std::uint64_t left) {
  const std::uint64_t per_index = (out.size() - first_entry) / kSampleIndices + 1;
  std::uint64_t rest = left > kMaxReservation / per_index ? kMaxReservation : left * per_index;
  rest = std::min(rest + rest / 8, kMaxReservation);
  make_room(out, out.size() + rest + 2);
}

}  // namespace

void append_entry_json(std::string& out, const rail::LeaderboardEntryRecord& record) {
  // The entry is formatted in a line on the stack and appended in one go; an
  // extra info too long for the line goes out in pieces first.
  char line[kLine];
  char* const end = line + sizeof line;
  char* p = put(line, "{\"extra_info\":\"");
  std::string_view extra = record.extra_info.view();
  while (extra.size() > kExtraPiece) {
    p = put_escaped(p, extra.substr(0, kExtraPiece));
    out.append(line, static_cast<std::size_t>(p - line));
    p = line;
    extra.remove_prefix(kExtraPiece);
  }
  p = put_escaped(p, extra);
  p = put(p, "\",\"player_id\":\"");
  p = std::to_chars(p, end, record.player.id).ptr;
  p = put(p, "\",\"rank\":");
  p = std::to_chars(p, end, record.rank).ptr;
  p = put(p, ",\"value\":");
  p = put_real(p, end, record.score);
  *p++ = '}';
  out.append(line, static_cast<std::size_t>(p - line));
}

void append_entries_json(std::string& out, rail::LeaderboardEntries& entries) {
  // The count is a signed 32-bit number: a negative one holds no entries.
  const std::int32_t count = std::max(entries.EntryCount(), std::int32_t{0});
  make_room(out, out.size() + 3 + static_cast<std::size_t>(std::min(count, kSampleIndices)) * kEntryGuess);
  out += '[';
  const std::size_t first_entry = out.size();
  rail::LeaderboardEntryRecord record;
  // The game expects the highest index first.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    if (count - 1 - i == kSampleIndices) reserve_rest(out, first_entry, static_cast<std::uint64_t>(i) + 1);
    if (entries.GetEntry(static_cast<std::uint32_t>(i), &record) != 0) continue;
    if (out.size() != first_entry) out += ',';
    append_entry_json(out, record);
  }
  out += "]\n";
}
