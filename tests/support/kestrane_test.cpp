#include "tests/support/kestrane_test.h"

void KestraneTest::SetUp() {
  sim_reset();
  ASSERT_TRUE(runner.load()) << "cannot load " << host::Runner::default_library_path();
  runner.take_events();
  runner.take_events(1);
  runner.take_debug_lines();
}

void KestraneTest::TearDown() {
  // The game ends as a game does; then nothing of Kestrane's may be left.
  runner.call("railFinalize");
  // Must come before the sim_reset below, which clears the errors.
  for (const std::string& e : simtest::errors()) ADD_FAILURE() << "SDK stand-in: " << e;
  EXPECT_TRUE(runner.unload()) << "Kestrane stayed loaded: its state would leak into the next test";
  sim_reset();
}

double KestraneTest::init(const char* game_id, double event_id) {
  return runner.call("railInitialize", game_id, event_id);
}

host::AsyncEvent KestraneTest::only_event() {
  auto all = events();
  EXPECT_EQ(all.size(), 1u);
  // EXPECT_EQ does not stop the function, and front() on an empty vector is undefined.
  return all.empty() ? host::AsyncEvent{} : all.front();
}

std::vector<host::AsyncEvent> KestraneTest::deliver(const std::vector<simtest::Event>& sdk_events) {
  for (const simtest::Event& e : sdk_events) simtest::queue(e);
  fire();
  return events();
}

host::AsyncEvent KestraneTest::deliver_one(const simtest::Event& sdk_event) {
  simtest::queue(sdk_event);
  fire();
  return only_event();
}
