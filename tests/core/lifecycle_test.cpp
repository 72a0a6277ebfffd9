// railInitialize, railFireEvents and railFinalize against a present SDK.
#include "tests/support/kestrane_test.h"

using LifecycleTest = KestraneTest;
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
  simtest::Event state;
  state.id = 2;
  state.value0 = 1;
  simtest::queue(state);
  fire();
  const host::AsyncEvent e = only_event();
  EXPECT_EQ(e.number("id"), 9);
}

TEST_F(LifecycleTest, RepeatedInitializeRegistersThePlatformListenerAgain) {
  ASSERT_EQ(init("1", 7), 1);
  ASSERT_EQ(init("1", 8), 1);
  EXPECT_EQ(simtest::calls_starting("RailRegisterEvent(2)").size(), 2u);
  EXPECT_EQ(simtest::calls_starting("RailInitialize()").size(), 2u);
  // Registered twice, the listener answers twice.
  simtest::Event state;
  state.id = 2;
  state.value0 = 1;
  simtest::queue(state);
  fire();
  auto all = events();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].number("id"), 8);
  EXPECT_EQ(all[1].number("id"), 8);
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
