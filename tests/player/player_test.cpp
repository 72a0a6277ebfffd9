// The local player's id and login state, and the friends window.
#include "tests/support/kestrane_test.h"

using PlayerTest = KestraneTest;
using simtest::calls;
using simtest::calls_starting;

TEST_F(PlayerTest, BeforeInitialiseEveryExportRefusesWithoutTouchingTheSdk) {
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "");
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), -1);
  EXPECT_EQ(runner.call("railShowFriends"), -1);
  EXPECT_EQ(runner.call("railGetUserInfo", "123"), -1);
  EXPECT_TRUE(calls().empty());
}

// The id comes back through the SDK's hidden result pointer: every bit of a
// distinctive 64-bit value must survive.
TEST_F(PlayerTest, PlayerIdIsReadAnewFromAFreshFactoryEachCall) {
  sim_answer_u64("PlayerService.GetRailID", 0xFEDCBA9876543210ull);
  ASSERT_EQ(init(), 1);
  const std::size_t at_init = calls_starting("RailFactory.PlayerService()").size();
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "18364758544493064720");
  sim_answer_u64("PlayerService.GetRailID", 18446744073709551615ull);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "18446744073709551615");
  sim_answer_u64("PlayerService.GetRailID", 0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "0");
  EXPECT_EQ(calls_starting("RailFactory.PlayerService()").size(), at_init + 3);
}

TEST_F(PlayerTest, PlayerIdIsEmptyWithoutAPlayerService) {
  sim_answer_u64("PlayerService.GetRailID", 42);
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "42");
  sim_answer_null_object("RailFactory.PlayerService", 1);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "");
}

// The SDK defines only the low byte of its answer; the stand-in fills the
// others with junk.
TEST_F(PlayerTest, LoginStateIsTheSdksByte) {
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), 1);
  sim_answer_flag("PlayerService.AlreadyLoggedIn", 0);
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), 0);
  sim_answer_flag("PlayerService.AlreadyLoggedIn", 200);
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), 200);
}

TEST_F(PlayerTest, FriendsWindowIsOpenedWithTenAndAnEmptyTag) {
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railShowFriends"), 1);
  sim_answer_result("FriendsService.AsyncShowFriendsWindow", 3);
  EXPECT_EQ(runner.call("railShowFriends"), 0);
  EXPECT_EQ(calls_starting("FriendsService."),
            (std::vector<std::string>{"FriendsService.AsyncShowFriendsWindow(10, \"\")",
                                      "FriendsService.AsyncShowFriendsWindow(10, \"\")"}));
  // The service is taken once and kept.
  EXPECT_EQ(calls_starting("RailFactory.FriendsService()").size(), 1u);
  const int request = simtest::find_call("FriendsService.AsyncShowFriendsWindow(10, \"\")");
  EXPECT_EQ(simtest::arg(request, 1).count, 1u);  // the empty tag holds its zero
}

TEST_F(PlayerTest, MissingFriendsServiceRefusesUntilTheSdkGivesOne) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory.FriendsService", 1);
  EXPECT_EQ(runner.call("railShowFriends"), -1);
  EXPECT_TRUE(calls_starting("FriendsService.").empty());
  sim_answer_null_object("RailFactory.FriendsService", 0);
  EXPECT_EQ(runner.call("railShowFriends"), 1);
}

TEST_F(PlayerTest, AfterFinalizeTheExportsAnswerAsBeforeInitialise) {
  ASSERT_EQ(init(), 1);
  ASSERT_EQ(runner.call("railShowFriends"), 1);
  runner.call("railFinalize");
  const std::size_t before = calls().size();
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "");
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), -1);
  EXPECT_EQ(runner.call("railShowFriends"), -1);
  EXPECT_EQ(calls().size(), before);
  // A new life takes the friends service anew.
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railShowFriends"), 1);
  EXPECT_EQ(calls_starting("RailFactory.FriendsService()").size(), 2u);
}
