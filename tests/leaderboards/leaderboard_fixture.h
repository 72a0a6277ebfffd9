// Leaderboard tests: an initialised SDK with the leaderboards set up, and
// call texts without the stand-in's object numbers (they run on across tests).
#pragma once

#include <string>
#include <vector>

#include "tests/support/kestrane_test.h"

using simtest::plain_calls;

class LeaderboardTest : public KestraneTest {
 protected:
  void set_up_leaderboards() {
    ASSERT_EQ(init(), 1);
    runner.call("railInitLeaderboards");
  }

  // SDK event 2201: the leaderboard `name` was looked up.
  static simtest::Event loaded(const std::string& name, std::uint8_t exists, std::int32_t result = 0) {
    simtest::Event e(2201, result);
    e.flag = exists;
    e.name.data = name;
    return e;
  }

  static void add_entry(const char* board, std::uint64_t player, double score, std::int32_t rank,
                        const std::string& extra_info = "", std::int32_t result = 0) {
    SimLeaderboardEntry e{};
    e.player = player;
    e.score = score;
    e.rank = rank;
    e.extra_info.data = extra_info.data();
    e.extra_info.length = static_cast<std::uint32_t>(extra_info.size());
    e.result = result;
    sim_leaderboard_add_entry(board, &e);
  }
};
