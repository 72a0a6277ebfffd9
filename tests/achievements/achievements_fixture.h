// Achievements tests: the stand-in numbers objects across the whole run, so
// calls are compared with their object numbers left out.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "tests/support/kestrane_test.h"

// "PlayerAchievements#3.HasAchieved(\"WIN\")" → "PlayerAchievements.HasAchieved(\"WIN\")"
inline std::string plain(const std::string& call) {
  static const std::regex number("#[0-9]+\\.");
  return std::regex_replace(call, number, ".");
}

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
  void answer(std::int32_t event_id, std::int32_t result = 0, const std::string& tag = "") {
    simtest::queue(event_id, result, tag);
    fire();
    events();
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
    const auto all = simtest::calls();
    for (std::size_t i = mark_; i < all.size(); ++i) {
      if (all[i] != "RailFireEvents()") out.push_back(plain(all[i]));
    }
    return out;
  }

  std::size_t mark_ = 0;
};
