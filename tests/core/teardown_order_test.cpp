// Shutdown gives every SDK object back in one fixed order across the
// subsystems, and only then finalises the SDK.
#include "tests/support/kestrane_test.h"

using TeardownOrderTest = KestraneTest;

TEST_F(TeardownOrderTest, ObjectsGoBackInTheirFixedOrderBeforeRailFinalize) {
  ASSERT_EQ(init(), 1);
  runner.call("railInitAcheivements");
  runner.call("railInitStats");
  runner.call("railInitLeaderboards");
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), 1);
  ASSERT_EQ(runner.call("railLoadOtherStatsInfo", "6"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  const std::size_t before = simtest::calls().size();

  runner.call("railFinalize");

  std::vector<std::string> order;
  const std::vector<std::string> all = simtest::calls();
  for (std::size_t i = before; i < all.size(); ++i) {
    const std::string& c = all[i];
    if (c.find(".Release()") != std::string::npos) order.push_back(c.substr(0, c.find('#')));
    if (c == "RailFinalize()") order.push_back(c);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"PlayerAchievements", "GlobalAchievements", "PlayerStats", "GlobalStats",
                                             "LeaderboardEntries", "LeaderboardHandle",
                                             "PlayerAchievements",  // the other player's
                                             "PlayerStats",         // the other player's
                                             "RailFinalize()"}));
  EXPECT_EQ(sim_live_objects(nullptr), 0u);
}
