// Every test gets a fresh Kestrane: the library is loaded before the test and
// unloaded after it, and the SDK stand-in is reset, so no state carries over.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runner.h"
#include "tests/support/sim.h"

class KestraneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // railInitialize with the stand-in answering yes; returns its result.
  double init(const char* game_id = "2000123", double event_id = 7);
  void fire() { runner.call("railFireEvents"); }
  std::vector<host::AsyncEvent> events() { return runner.take_events(); }
  // The one event posted since the last look (fails the test otherwise).
  host::AsyncEvent only_event();
  // Queues the SDK events, fires once, and takes every event posted since the last look.
  std::vector<host::AsyncEvent> deliver(const std::vector<simtest::Event>& sdk_events);
  // The same for one SDK event, which must post exactly one event.
  host::AsyncEvent deliver_one(const simtest::Event& sdk_event);

  host::Runner runner;
};
