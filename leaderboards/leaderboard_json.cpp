#include "leaderboards/leaderboard_json.h"

#include <charconv>
#include <cmath>
#include <cstring>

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
