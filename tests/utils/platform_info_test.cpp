// Game, time and platform facts: the three times, the platform type, and the
// exports that report nothing.
#include <limits>

#include "tests/support/kestrane_test.h"

using PlatformInfoTest = KestraneTest;

namespace {

struct Query {
  const char* export_name;
  const char* op;
};
const Query kTimes[] = {
    {"railGetGameLaunchTime", "GetTimeCountSinceGameLaunch"},
    {"railGetComputerLaunchTime", "GetTimeCountSinceComputerPowerOn"},
    {"railGetServerTime", "GetTimeFromServer"},
};

}  // namespace

TEST_F(PlatformInfoTest, BeforeInitialisationNumbersAreMinusOneWithoutSdkCalls) {
  for (const Query& q : kTimes) EXPECT_EQ(runner.call(q.export_name), -1) << q.export_name;
  EXPECT_EQ(runner.call("railGetPlatformType"), -1);
  EXPECT_EQ(runner.call("railMarkContentDamaged", 3.0), -1);
  EXPECT_EQ(runner.call("railMarkContentDamaged", 1.0), -1);
  EXPECT_TRUE(simtest::calls().empty());
}

TEST_F(PlatformInfoTest, TimesPassThroughUnsignedAndTheServiceIsFetchedEachCall) {
  ASSERT_EQ(init(), 1);
  for (const Query& q : kTimes) {
    const std::string key = std::string("UtilsService.") + q.op;
    for (std::uint32_t value : {0u, 12345u, 2147483648u, 4294967295u}) {
      sim_reset();
      sim_answer_u32(key.c_str(), value);
      EXPECT_EQ(runner.call(q.export_name), static_cast<double>(value)) << q.export_name;
      EXPECT_EQ(simtest::calls(), (std::vector<std::string>{"RailFactory()", "RailFactory.UtilsService()",
                                                            key + "()"}));
    }
  }
}

TEST_F(PlatformInfoTest, PlatformTypeKeepsItsSign) {
  ASSERT_EQ(init(), 1);
  for (std::int32_t value : {-5, 0, 2, std::numeric_limits<std::int32_t>::min()}) {
    sim_answer_i32("UtilsService.GetRailPlatformType", value);
    EXPECT_EQ(runner.call("railGetPlatformType"), value);
  }
  EXPECT_EQ(simtest::calls().back(), "UtilsService.GetRailPlatformType()");
}

TEST_F(PlatformInfoTest, WithoutAFactoryOrServiceNumbersAreMinusOne) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory", 1);
  EXPECT_EQ(runner.call("railGetServerTime"), -1);
  sim_reset();
  sim_answer_null_object("RailFactory.UtilsService", 1);
  EXPECT_EQ(runner.call("railGetPlatformType"), -1);
  EXPECT_EQ(simtest::calls().back(), "RailFactory.UtilsService()");
}

TEST_F(PlatformInfoTest, ContentDamagedIsZeroForEveryTypeAndCallsNothing) {
  ASSERT_EQ(init(), 1);
  sim_reset();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double type : {0.0, 1.0, 2.0, 3.0, -1.0, 3.7, 1.5, nan, 1e300}) {
    EXPECT_EQ(runner.call("railMarkContentDamaged", type), 0) << type;
  }
  EXPECT_TRUE(simtest::calls().empty());
}

TEST_F(PlatformInfoTest, GamePathAndIdAreAlwaysEmpty) {
  auto both_empty = [&] {
    EXPECT_EQ(runner.call_text("railGetGamePath"), "");
    EXPECT_EQ(runner.call_text("railGetGameId"), "");
  };
  both_empty();
  ASSERT_EQ(init(), 1);
  both_empty();
  runner.call("railFinalize");
  both_empty();
  EXPECT_EQ(simtest::calls_starting("UtilsService").size(), 0u);
}

TEST_F(PlatformInfoTest, AfterFinalizeNumbersAreMinusOneAgain) {
  ASSERT_EQ(init(), 1);
  runner.call("railFinalize");
  sim_reset();
  EXPECT_EQ(runner.call("railGetGameLaunchTime"), -1);
  EXPECT_EQ(runner.call("railMarkContentDamaged", 3.0), -1);
  EXPECT_TRUE(simtest::calls().empty());
}
