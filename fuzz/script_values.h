// The values a fuzz input chooses for export arguments: numbers a script may
// pass (NaN, infinities, negatives, huge, fractions) and texts (empty, very
// long, every byte, decimal ids, raw bytes). Texts already used come back
// often, so a name that was loaded is later uploaded to, read or downloaded.
#pragma once

#include <string>
#include <vector>

#include "fuzz/byte_reader.h"

class ScriptValues {
 public:
  explicit ScriptValues(ByteReader& in);

  double number();
  // Valid until the next text().
  const std::string& text();
  // A signed 32-bit value, mostly small.
  std::int32_t small_or_any_i32();

 private:
  std::string fresh_text(std::uint8_t how);

  ByteReader& in_;
  std::vector<std::string> pool_;
  std::size_t next_slot_ = 0;
};
