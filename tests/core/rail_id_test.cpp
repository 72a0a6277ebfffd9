// Ids as decimal text, both ways.
#include <gtest/gtest.h>

#include "core/rail_id.h"

TEST(RailIdTest, ParsesAsStrtoullInBaseTen) {
  struct Case {
    const char* text;
    std::uint64_t id;
  } cases[] = {
      {"123", 123},
      {"0123", 123},
      {"  42abc", 42},
      {"", 0},
      {"abc", 0},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", 18446744073709551615ull},  // out of range: the largest value
      {"99999999999999999999999", 18446744073709551615ull},
      {"-1", 18446744073709551615ull},  // strtoull negates
  };
  for (const Case& c : cases) EXPECT_EQ(parse_rail_id(c.text).id, c.id) << '"' << c.text << '"';
  EXPECT_EQ(parse_rail_id(nullptr).id, 0u);
}

TEST(RailIdTest, FormatsPlainDigits) {
  EXPECT_EQ(format_rail_id(rail::RailID{0}), "0");
  EXPECT_EQ(format_rail_id(rail::RailID{76561198000000042ull}), "76561198000000042");
  EXPECT_EQ(format_rail_id(rail::RailID{18446744073709551615ull}), "18446744073709551615");
}
