// Memory stays flat in a game process: half an hour of frames (at 60 a
// second) and many saves against the development backend take no more than
// a little memory once.
// A program of its own: nothing here may reset or script the SDK stand-in,
// which a game process never does either.
#include <gtest/gtest.h>

#include "tests/support/long_session.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

TEST(MemoryTest, ALongSessionHoldsNoMoreMemoryThanAShortOne) {
  host::Runner runner;
  ASSERT_TRUE(runner.load());
  ASSERT_EQ(long_session::start(runner, "dev-test/memory"), "");
  // A few of each first: what a session needs once is in place before the
  // working set is taken.
  ASSERT_EQ(long_session::frames(runner, 100), "");
  ASSERT_EQ(long_session::saves(runner, 3, 100 * 1024), "");
  const std::size_t before = long_session::working_set_bytes();
  ASSERT_GT(before, 0u) << "the working set cannot be read here";

  ASSERT_EQ(long_session::frames(runner, 100000), "");
  ASSERT_EQ(long_session::saves(runner, 250, 100 * 1024), "");
  const std::size_t after = long_session::working_set_bytes();
  const double grown_mb = (static_cast<double>(after) - static_cast<double>(before)) / kMegabyte;
  RecordProperty("working_set_before_mb", std::to_string(before / kMegabyte));
  RecordProperty("working_set_grown_mb", std::to_string(grown_mb));
  EXPECT_LT(grown_mb, 16.0) << "from " << before / kMegabyte << " MB to " << after / kMegabyte << " MB";
  runner.call("railFinalize");
}

}  // namespace
