// Achievements tests: set-up, loads answered, and the calls since a mark,
// compared with their object numbers left out.
#pragma once

#include <string>
#include <vector>

#include "tests/support/kestrane_test.h"

using simtest::plain;

class AchievementsTest : public KestraneTest {
 protected:
  // Initialised with local id 42 and set up.
  void set_up() {
    sim_answer_u64("PlayerService.GetRailID", 42);
    ASSERT_EQ(init(), 1);
    runner.call("railInitAcheivements");
    mark();
  }
  // The set-up's loads answered successfully; their events are taken.
  void load_local() { answer(2101); }
  void load_global() { answer(2103); }
  void answer(std::int32_t event_id, std::int32_t result = 0) {
    deliver({{event_id, result}});
    mark();
  }

  // Each of the eight local and global exports gives its not-ready result.
  void expect_local_exports_refuse() {
    EXPECT_EQ(runner.call_text("railGetAchieveInfo", "WIN"), "");
    EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
    EXPECT_EQ(runner.call("railMarkAchieved", "WIN"), -1);
    EXPECT_EQ(runner.call("railProgressAchievement", "WIN", 1, 2), -1);
    EXPECT_EQ(runner.call("railClearAchievement", "WIN"), -1);
    EXPECT_EQ(runner.call("railSyncAchievement"), -1);
    EXPECT_EQ(runner.call("railUpdateGlobalAchievements"), -1);
    EXPECT_EQ(runner.call("railGetGlobalAchievePercent", "WIN"), -1);
  }

  void mark() { mark_ = simtest::calls().size(); }
  // Calls since the last mark, without object numbers and without the pump.
  std::vector<std::string> new_calls() {
    std::vector<std::string> out;
    for (std::string& c : simtest::plain_calls("", mark_)) {
      if (c != "RailFireEvents()") out.push_back(std::move(c));
    }
    return out;
  }

  std::size_t mark_ = 0;
};
