// Doubles from the game to the SDK's integers: in range they drop the
// fraction, out of range they saturate, NaN gives 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/safe_convert.h"

// The cases sit on both sides of each limit: 4294967295.9 drops to the largest value, and
// 4294967296.0 is the first that saturates. -0.5 and -7 both give 0.
TEST(ConvertTest, ToUnsigned32) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    std::uint32_t out;
  } cases[] = {{2.9, 2},          {10.0, 10},       {0.0, 0},          {-0.5, 0},
               {-7, 0},           {-inf, 0},        {std::nan(""), 0}, {4294967295.0, 4294967295u},
               {4294967295.9, 4294967295u}, {4294967296.0, 4294967295u}, {1e300, 4294967295u}, {inf, 4294967295u}};
  for (const Case& c : cases) EXPECT_EQ(to_u32_saturated(c.in), c.out) << c.in;
}

// The fraction is dropped towards zero, so -1.9 gives -1, not -2. -2147483648.0 is still in range,
// while -2147483649.0 saturates to the same result. The lowest value is written as -2147483647 - 1
// because 2147483648 does not fit an int.
TEST(ConvertTest, ToSigned32) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    std::int32_t out;
  } cases[] = {{1.9, 1},
               {10.7, 10},
               {-1.9, -1},
               {std::nan(""), 0},
               {2147483647.5, 2147483647},
               {2147483648.0, 2147483647},
               {-2147483648.0, -2147483647 - 1},
               {-2147483649.0, -2147483647 - 1},
               {inf, 2147483647},
               {-inf, -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(to_i32_saturated(c.in), c.out) << c.in;
}
