#include "leaderboards/leaderboard_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/rail_id.h"

namespace {

void append_real(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "null";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-1e+9999" : "1e+9999";
    return;
  }
  // to_chars in general form is printf's %.17g, without the locale's
  // decimal point.
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
  const std::size_t n = static_cast<std::size_t>(written.ptr - digits);
  out.append(digits, n);
  if (std::memchr(digits, '.', n) == nullptr && std::memchr(digits, 'e', n) == nullptr) out += ".0";
}

template <class Integer>
void append_integer(std::string& out, Integer value) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(written.ptr - digits));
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

void append_string(std::string& out, const char* begin, const char* end) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '"';
  const char* run = begin;  // bytes copied as they are, appended in one go
  for (const char* p = begin; p != end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(run, static_cast<std::size_t>(p - run));
    run = p + 1;
    if (const char* escape = short_escape(c)) {
      out += escape;
    } else {
      const char unicode[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(unicode, sizeof unicode);
    }
  }
  out.append(run, static_cast<std::size_t>(end - run));
  out += '"';
}

}  // namespace

void append_json(std::string& out, const Json::Value& value) {
  switch (value.type()) {
    case Json::nullValue:
      out += "null";
      break;
    case Json::intValue:
      append_integer(out, value.asLargestInt());
      break;
    case Json::uintValue:
      append_integer(out, value.asLargestUInt());
      break;
    case Json::realValue:
      append_real(out, value.asDouble());
      break;
    case Json::booleanValue:
      out += value.asBool() ? "true" : "false";
      break;
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      if (value.getString(&begin, &end)) append_string(out, begin, end);
      else out += "\"\"";
      break;
    }
    case Json::arrayValue: {
      out += '[';
      // Iterating walks the elements in index order without a look-up each.
      bool first = true;
      for (const Json::Value& element : value) {
        if (!first) out += ',';
        first = false;
        append_json(out, element);
      }
      out += ']';
      break;
    }
    case Json::objectValue: {
      // jsoncpp keeps members ordered by the bytes of their names.
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        const char* name_end = nullptr;
        const char* name = it.memberName(&name_end);
        append_string(out, name, name_end);
        out += ':';
        append_json(out, *it);
      }
      out += '}';
      break;
    }
  }
}

std::string write_json_line(const Json::Value& value) {
  std::string out;
  append_json(out, value);
  out += '\n';
  return out;
}

namespace {

// One entry as a JSON object; the members keep their places from one entry
// to the next, so only their values change.
void fill_entry_json(Json::Value& entry, const rail::LeaderboardEntryRecord& record) {
  const std::string_view extra_info = record.extra_info.view();
  entry["player_id"] = format_rail_id(record.player);
  entry["value"] = record.score;
  entry["rank"] = record.rank;
  // A text without a buffer gives an empty view with no data pointer at all.
  entry["extra_info"] = extra_info.empty() ? Json::Value("")
                                           : Json::Value(extra_info.data(), extra_info.data() + extra_info.size());
}

}  // namespace

std::string leaderboard_json(rail::LeaderboardEntries& entries) {
  const std::int32_t count = entries.EntryCount();
  rail::LeaderboardEntryRecord record;
  // The array is written entry by entry rather than built whole: a jsoncpp
  // array is a tree, so appending costs more the longer it grows, and the
  // text is the same.
  std::string text = "[";
  Json::Value entry(Json::objectValue);
  bool first = true;
  // The game expects the highest index first; a negative count walks nothing.
  for (std::int32_t i = std::max(count, 0); i-- > 0;) {
    if (entries.GetEntry(static_cast<std::uint32_t>(i), &record) != 0) continue;
    fill_entry_json(entry, record);
    if (!first) text += ',';
    first = false;
    append_json(text, entry);
  }
  text += "]\n";
  return text;
}
