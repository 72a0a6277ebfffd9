// Leaderboard tests: an initialised SDK with the leaderboards set up, and
// call texts without the stand-in's object numbers (they run on across tests).
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "tests/support/kestrane_test.h"

class LeaderboardTest : public KestraneTest {
 protected:
  void set_up_leaderboards() {
    ASSERT_EQ(init(), 1);
    runner.call("railInitLeaderboards");
  }

  // The calls starting with `prefix`, "Kind#n." written as "Kind.".
  static std::vector<std::string> plain_calls(const std::string& prefix) {
    std::vector<std::string> out;
    static const std::regex number("#[0-9]+");
    for (const std::string& c : simtest::calls()) {
      std::string plain = std::regex_replace(c, number, "");
      if (plain.compare(0, prefix.size(), prefix) == 0) out.push_back(plain);
    }
    return out;
  }

  static void queue_loaded(const std::string& name, std::uint8_t exists, std::int32_t result = 0) {
    simtest::Event e;
    e.id = 2201;
    e.result = result;
    e.flag = exists;
    e.name.data = name;
    simtest::queue(e);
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
