// railInitialize, railFireEvents and railFinalize against a present SDK.
#include "tests/core/listener_lives.h"
#include "tests/support/kestrane_test.h"

using LifecycleTest = KestraneTest;
using RestartTest = ListenerLivesTest;
using simtest::calls;

TEST_F(LifecycleTest, InitializeChecksRestartInitialisesAndSetsUpThePlatform) {
  sim_answer_u64("PlayerService.GetRailID", 42);
  EXPECT_EQ(init("0123", 7), 1);
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "RailNeedRestartAppForCheckingEnvironment(id:123, 0, 0)",
                         "RailInitialize()",
                         "RailRegisterEvent(2)",
                         "RailFactory()",
                         "RailFactory.PlayerService()",
                         "PlayerService.GetRailID()",
                     }));
  EXPECT_TRUE(runner.take_debug_lines().empty());
}

TEST_F(LifecycleTest, RestartRequestReturnsMinusThreeWithoutInitialising) {
  sim_answer_flag("RailNeedRestartAppForCheckingEnvironment", 1);
  EXPECT_EQ(init(), -3);
  EXPECT_EQ(simtest::find_call("RailInitialize()"), -1);
  // The library is loaded all the same: events are still pumped, and the
  // finalize makes no SDK call because nothing was initialised.
  fire();
  EXPECT_NE(simtest::find_call("RailFireEvents()"), -1);
  runner.call("railFinalize");
  EXPECT_EQ(simtest::find_call("RailFinalize()"), -1);
}

TEST_F(LifecycleTest, FailedInitialisationReturnsMinusTwoAndChangesNothing) {
  sim_answer_flag("RailInitialize", 0);
  EXPECT_EQ(init(), -2);
  EXPECT_EQ(simtest::find_call("RailRegisterEvent(2)"), -1);
  runner.call("railFinalize");
  EXPECT_EQ(simtest::find_call("RailFinalize()"), -1);
  // A later attempt goes through the whole sequence again.
  sim_answer_flag("RailInitialize", 1);
  EXPECT_EQ(init(), 1);
  EXPECT_NE(simtest::find_call("RailRegisterEvent(2)"), -1);
}

TEST_F(LifecycleTest, BeforeInitializeFireAndFinalizeTouchNothing) {
  fire();
  runner.call("railFinalize");
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(runner.take_debug_lines().empty());
}

TEST_F(LifecycleTest, FinalizeCallsTheSdkOnceInitialised) {
  ASSERT_EQ(init(), 1);
  runner.call("railFinalize");
  EXPECT_EQ(calls().back(), "RailFinalize()");
  // Nothing reaches the SDK's finalize twice: the second finds nothing initialised.
  runner.call("railFinalize");
  EXPECT_EQ(simtest::calls_starting("RailFinalize()").size(), 1u);
}

TEST_F(LifecycleTest, ARestartedGameStartsAFreshLife) {
  ASSERT_EQ(init("1", 7), 1);
  runner.call("railFinalize");
  ASSERT_EQ(init("1", 9), 1);
  EXPECT_EQ(deliver_one(simtest::platform_state(1)).number("id"), 9);
}

// A restarted game (game_restart) calls railInitialize again without
// railFinalize: every listener stays registered once, so each event reaches
// the game once, and what was set up keeps working.
TEST_F(RestartTest, ARepeatedInitializeKeepsEveryListenerRegisteredOnce) {
  start_game(7);
  start_game(8);
  EXPECT_EQ(simtest::calls_starting("RailInitialize()").size(), 2u);
  for (const char* id : {"RailRegisterEvent(2)", "RailRegisterEvent(13501)", "RailRegisterEvent(2102)",
                         "RailRegisterEvent(2002)", "RailRegisterEvent(2203)"}) {
    EXPECT_EQ(simtest::calls_starting(id).size(), 1u) << id;
  }
  EXPECT_EQ(fire_one_event_each(), each_once());
  EXPECT_EQ(deliver_one(simtest::platform_state(1)).number("id"), 8);
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  EXPECT_EQ(runner.call("railGetPlayersOnline"), 1);
}

// The SDK may keep calling the listeners it had after RailFinalize.
TEST_F(RestartTest, AnSdkThatKeepsItsRegistrationsNeverReachesAFinishedListener) {
  sim_keep_registrations(1);
  expect_finished_listeners_silent_and_new_ones_heard_once();
}

TEST_F(LifecycleTest, NoFactoryLeavesThePlayerServiceUnset) {
  sim_answer_null_object("RailFactory", 1);
  EXPECT_EQ(init(), 1);
  EXPECT_EQ(simtest::find_call("PlayerService.GetRailID()"), -1);
}

TEST_F(LifecycleTest, ExportsAreExactlyTheBuiltOnes) {
  for (const char* name : {"RegisterCallbacks", "railInitialize", "railFireEvents", "railFinalize"}) {
    EXPECT_NE(runner.symbol(name), nullptr) << name;
  }
  EXPECT_EQ(runner.symbol("teardown_rail"), nullptr);
  EXPECT_EQ(runner.symbol("g_rail_initialized"), nullptr);
}
