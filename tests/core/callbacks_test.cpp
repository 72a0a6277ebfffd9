// The host's callbacks and the posting sequence, seen through the platform's
// state event (SDK event 2 → msgType 1000).
#include "tests/support/kestrane_test.h"

using CallbacksTest = KestraneTest;

using simtest::platform_state;

TEST_F(CallbacksTest, StateEventPostsIdTypeAndValueInOrder) {
  ASSERT_EQ(init("1", 7), 1);
  const host::AsyncEvent e = deliver_one(platform_state(3));
  EXPECT_EQ(e.type, 70);
  // The keys are compared in the order they were added, so a reordering fails here too.
  EXPECT_EQ(e.keys(), (std::vector<std::string>{"id", "msgType", "msgValue"}));
  EXPECT_EQ(e.number("id"), 7);
  EXPECT_EQ(e.number("msgType"), 1000);
  EXPECT_EQ(e.number("msgValue"), 3);
  EXPECT_EQ(runner.unposted_maps(), 0u);
}

TEST_F(CallbacksTest, StateValuesPassSignedAndZeroOrNoRecordPostsNothing) {
  ASSERT_EQ(init(), 1);
  simtest::Event no_record(2);
  no_record.no_record = true;
  // Four events give two posts: the 0 and the event without a record are dropped. -1 must stay -1
  // and not turn into 4294967295.
  auto all = deliver({platform_state(-1), platform_state(0), no_record, platform_state(2147483647)});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].number("msgValue"), -1);
  EXPECT_EQ(all[1].number("msgValue"), 2147483647);
}

TEST_F(CallbacksTest, EveryEventCarriesTheIdOfTheLastSuccessfulInitialize) {
  ASSERT_EQ(init("1", 12), 1);
  // A later initialise that fails leaves the id as it was.
  sim_answer_flag("RailNeedRestartAppForCheckingEnvironment", 1);
  // -3 is the restart request, returned before the new id 99 is taken over, so events go on
  // carrying 12.
  ASSERT_EQ(init("1", 99), -3);
  EXPECT_EQ(deliver_one(platform_state(5)).number("id"), 12);
}

TEST_F(CallbacksTest, ASecondRegistrationRedirectsLaterEvents) {
  ASSERT_EQ(init(), 1);
  runner.register_callbacks(1);
  // The first set of callbacks hears nothing more: a registration replaces the earlier one and
  // does not add to it.
  EXPECT_TRUE(deliver({platform_state(4)}).empty());
  auto redirected = runner.take_events(1);
  ASSERT_EQ(redirected.size(), 1u);
  EXPECT_EQ(redirected[0].number("msgValue"), 4);
}

TEST_F(CallbacksTest, WithoutCallbacksNothingIsPosted) {
  using RegisterFn = double (*)(void*, void*, void*, void*);
  // Called by hand, because the runner's own helper would register working callbacks.
  auto register_callbacks = reinterpret_cast<RegisterFn>(runner.symbol("RegisterCallbacks"));
  ASSERT_NE(register_callbacks, nullptr);
  register_callbacks(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(init(), 1);
  EXPECT_TRUE(deliver({platform_state(3)}).empty());  // must not call a null callback
  // Registering real callbacks afterwards is enough to resume posting, with no new initialise.
  runner.register_callbacks(0);
  EXPECT_EQ(deliver_one(platform_state(6)).number("msgValue"), 6);
}
