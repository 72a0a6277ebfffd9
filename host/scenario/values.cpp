/*
 * Turns one token of a scenario line into a typed value, or refuses it with a reason. Keys and
 * texts are copied from the token as they stand. The numeric types share one path: the word is
 * copied to a terminated string, converted at the widest width, checked against the range of the
 * type asked for, and only then of use in that type's field. The caller picks the type and must
 * read just the matching field, and only after a true result.
 */
#include "host/scenario/values.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "core/scenario_text.h"

namespace scenario {

namespace {

// The whole word must be consumed and errno stay clear, so "12x" fails on the leftover and a
// number beyond long long fails on ERANGE. 2147483648 asked for as an i32 converts without error
// but is above `high`, so it fails too.
bool read_signed(const std::string& w, long long low, long long high, long long& out) {
  if (w.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(w.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && out >= low && out <= high;
}

bool read_unsigned(const std::string& w, unsigned long long high, unsigned long long& out) {
  // strtoull accepts a minus sign and wraps; a scenario must not.
  if (w.empty() || w[0] == '-' || w[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoull(w.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && out <= high;
}

}  // namespace

const char* type_name(ValueType type) {
  switch (type) {
    case ValueType::key: return "key";
    case ValueType::text: return "text";
    case ValueType::i32: return "i32";
    case ValueType::u32: return "u32";
    case ValueType::u64: return "u64";
    case ValueType::f64: return "f64";
    case ValueType::flag: return "flag";
  }
  return "?";
}

bool read_number(std::string_view word, double& out) {
  if (word.empty()) return false;
  // Most numbers are integers: one of up to 15 characters is read exactly
  // by the integer conversion, as strtod reads it (but for minus zero).
  long long whole = 0;
  const char* const last = word.data() + word.size();
  const std::from_chars_result read = std::from_chars(word.data(), last, whole);
  // Fifteen digits stay below 2^53, so the cast to double loses nothing. "-0" goes on to strtod,
  // since an integer zero would drop its sign, and so does "1.5", where the integer conversion
  // stops at the point.
  if (read.ec == std::errc() && read.ptr == last && word.size() <= 15 && (whole != 0 || word[0] != '-')) {
    out = static_cast<double>(whole);
    return true;
  }
  // strtod reads up to a zero: a copy has one (a number is short).
  const std::string w(word);
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  return *end == '\0';
}

bool read_value(const Token& token, ValueType type, Value& out, std::string& error) {
  if (type == ValueType::key) {
    if (token.kind != Token::word && token.kind != Token::text) {
      error = "expected a key such as PlayerService.GetRailID";
      return false;
    }
    out.text = token.value;
    return true;
  }
  if (type == ValueType::text) {
    // Only the bare word null means an absent text; a quoted "null" is a text of four characters.
    out.null_text = token.kind == Token::word && token.value == "null";
    if (out.null_text) {
      out.text.clear();
      return true;
    }
    if (token.kind != Token::text) {
      error = "expected a quoted text, got " + std::string(token.value);
      return false;
    }
    out.text = token.value;
    return true;
  }
  if (token.kind != Token::word) {
    error = std::string("expected a number (") + type_name(type) + "), got " + scenario_text::quote(token.value);
    return false;
  }
  const std::string w(token.value);  // the conversions read up to a zero
  long long s = 0;
  unsigned long long u = 0;
  bool ok = false;
  switch (type) {
    case ValueType::i32:
      ok = read_signed(w, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), s);
      // The cast runs even when the check failed, so the field may then hold a wrapped number:
      // 4294967296 read as a u32 leaves 0 there, with false returned.
      out.i32 = static_cast<std::int32_t>(s);
      break;
    case ValueType::u32:
      ok = read_unsigned(w, std::numeric_limits<std::uint32_t>::max(), u);
      out.u32 = static_cast<std::uint32_t>(u);
      break;
    case ValueType::u64:
      ok = read_unsigned(w, std::numeric_limits<std::uint64_t>::max(), u);
      out.u64 = u;
      break;
    case ValueType::flag:
      ok = read_unsigned(w, 255, u);
      out.flag = static_cast<std::uint8_t>(u);
      break;
    case ValueType::f64:
      ok = read_number(w, out.f64);
      break;
    default:
      break;
  }
  if (!ok) error = w + " is not a " + type_name(type) + " value";
  return ok;
}

}  // namespace scenario
