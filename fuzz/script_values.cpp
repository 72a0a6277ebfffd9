#include "fuzz/script_values.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

const double kSpecialNumbers[] = {
    NAN, INFINITY, -INFINITY, -1.0, 0.0, 1.0, 2.0, 0.5, -0.0, 2147483648.0, 4294967296.0, 18446744073709551616.0,
    -2147483648.0, -2147483649.0, 2147483647.0, 4294967295.0, 1e308, -1e308, 5e-324, 5.9, 3.7, 10.0, 1234.5, -7.0,
};
constexpr std::size_t kSpecialCount = sizeof kSpecialNumbers / sizeof kSpecialNumbers[0];
constexpr std::size_t kPoolSize = 24;

std::string decimal(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%" PRIu64, v);
  return buf;
}

}  // namespace

ScriptValues::ScriptValues(ByteReader& in) : in_(in), pool_{"", "Scores", "42", "0", "0123", "achv", "file.sav"} {}

double ScriptValues::number() {
  const std::uint8_t how = in_.byte();
  if (how < 192) return kSpecialNumbers[how % kSpecialCount];
  if (how < 240) return static_cast<double>(static_cast<int>(in_.byte()) - 128);
  return in_.f64_bits();
}

std::int32_t ScriptValues::small_or_any_i32() {
  const std::uint8_t how = in_.byte();
  if (how < 160) return static_cast<std::int32_t>(how) - 64;
  return in_.i32();
}

const std::string& ScriptValues::text() {
  const std::uint8_t how = in_.byte();
  if (how % 10 >= 1 && how % 10 <= 3) return pool_[in_.byte() % pool_.size()];
  std::string t = fresh_text(how);
  if (pool_.size() < kPoolSize) {
    pool_.push_back(std::move(t));
    return pool_.back();
  }
  std::string& slot = pool_[next_slot_];
  next_slot_ = (next_slot_ + 1) % kPoolSize;
  slot = std::move(t);
  return slot;
}

std::string ScriptValues::fresh_text(std::uint8_t how) {
  switch (how % 10) {
    case 0:
      return "";
    case 4:
      return in_.bytes(in_.byte() % 32);  // raw bytes: any encoding, a zero ends the text early
    case 5: {
      // Long: up to 2 KB, and rarely (2 in 26) very long: 100,000 bytes or a
      // length up to 130 KB. Every very long text is quoted into the
      // recording and read back: at a tenth of all fresh texts they were
      // most of what a session cost.
      const std::uint8_t fill = in_.byte();
      const std::uint8_t size = in_.byte();
      const std::size_t length = how == 255 ? 100000 : how == 245 ? 1 + size * 512u : 1 + size * 8u;
      return std::string(length, static_cast<char>(fill == 0 ? '9' : fill));
    }
    case 6: {
      std::string every;
      for (int b = 1; b <= 255; ++b) every.push_back(static_cast<char>(b));
      return every;
    }
    case 7:
      return decimal(in_.u64());
    case 8:
      return decimal(in_.byte());
    default:
      return in_.bytes(in_.byte());
  }
}
