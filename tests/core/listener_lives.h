// Every listener's life across restarts and shutdowns: each subsystem set up,
// one SDK event for each listener, and the msgTypes that reached the game.
#pragma once

#include <algorithm>
#include <vector>

#include "tests/support/kestrane_test.h"

class ListenerLivesTest : public KestraneTest {
 protected:
  // What a game's start does: initialise, then set every subsystem up (users
  // are set up by their first request).
  void start_game(double event_id = 7) {
    ASSERT_EQ(init("1", event_id), 1);
    runner.call("railGetUserInfo", "5");
    runner.call("railInitAcheivements");
    runner.call("railInitStats");
    runner.call("railInitLeaderboards");
  }

  // One event for each of the five listeners, fired; the msgTypes posted, sorted.
  std::vector<double> fire_one_event_each() {
    simtest::Event users(13501);
    users.users.push_back(simtest::User{});
    const auto posted = deliver({simtest::platform_state(3), users,
                                 {2102},    // achievements stored
                                 {2002},    // statistics stored
                                 {2203}});  // leaderboard uploaded
    std::vector<double> types;
    for (const host::AsyncEvent& e : posted) types.push_back(e.number("msgType"));
    std::sort(types.begin(), types.end());
    return types;
  }

  static std::vector<double> each_once() { return {1000, 2002, 3002, 4002, 5000}; }

  // After railFinalize nothing reaches the game, even from an SDK that still
  // calls the listeners it had; a new life hears every event exactly once.
  void expect_finished_listeners_silent_and_new_ones_heard_once() {
    start_game();
    runner.call("railFinalize");
    EXPECT_TRUE(fire_one_event_each().empty());
    start_game(9);
    EXPECT_EQ(fire_one_event_each(), each_once());
  }
};
