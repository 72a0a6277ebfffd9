// Converting the host's doubles to the SDK's integers. A double outside the
// target's range cannot be converted directly (undefined behaviour), so these
// saturate, and NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>

inline std::uint32_t to_u32_saturated(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(value);  // drops the fraction
}

inline std::int32_t to_i32_saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(value);  // toward zero
}
