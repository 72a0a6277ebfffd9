// Typed values of directive arguments, read from tokens with range checks,
// so that a value the SDK stand-in cannot hold is a bad line, not a silent wrap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/scenario/tokens.h"

namespace scenario {

enum class ValueType { key, text, i32, u32, u64, f64, flag };

struct Value {
  std::string text;  // key, text
  bool null_text = false;  // the word null where a text may be absent
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  double f64 = 0;
  std::uint8_t flag = 0;
};

const char* type_name(ValueType type);
// False, with the reason, when the token is not a value of that type.
bool read_value(const Token& token, ValueType type, Value& out, std::string& error);
// An export's number argument: any double, nan and inf included.
bool read_number(std::string_view word, double& out);

}  // namespace scenario
