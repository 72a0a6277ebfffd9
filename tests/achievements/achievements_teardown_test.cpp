// What railFinalize gives back, in which order, and what answers after it.
#include "tests/achievements/achievements_fixture.h"

using AchievementsTeardownTest = AchievementsTest;
using strings = std::vector<std::string>;

// Key order is text order. The four ids are loaded as "b", "123", "a", "0123" and must be released
// as "0123", "123", "a", "b", after the local and global objects.
TEST_F(AchievementsTeardownTest, EveryObjectIsGivenBackInKeyOrderBeforeTheSdkIsFinalised) {
  set_up();
  for (const char* id : {"b", "123", "a", "0123"}) ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", id), 1);
  // Object number of each id text, from its request.
  std::map<std::string, std::string> object_of;
  // The prefix leaves out the global object, whose request also has an empty tag and would
  // otherwise overwrite the local player's entry.
  for (const std::string& c : simtest::calls_starting("PlayerAchievements#")) {
    const auto tag = c.find("AsyncRequestAchievement(\"");
    if (tag == std::string::npos) continue;
    // 25 is the length of AsyncRequestAchievement(" and 2 that of the closing quote and bracket,
    // so a request tagged "0123" yields those four characters.
    const std::string text = c.substr(tag + 25, c.size() - tag - 25 - 2);
    object_of[text] = c.substr(0, c.find('.'));
  }
  const std::string local = object_of[""];
  mark();
  runner.call("railFinalize");
  const auto all = simtest::calls();
  // Taken raw, not through new_calls(), because the object numbers tell the five player objects
  // apart.
  const strings after(all.begin() + static_cast<long>(mark_), all.end());
  ASSERT_EQ(after.size(), 7u);
  EXPECT_EQ(after[0], local + ".Release()");
  EXPECT_EQ(plain(after[1]), "GlobalAchievements.Release()");
  EXPECT_EQ(after[2], object_of["0123"] + ".Release()");
  EXPECT_EQ(after[3], object_of["123"] + ".Release()");
  EXPECT_EQ(after[4], object_of["a"] + ".Release()");
  EXPECT_EQ(after[5], object_of["b"] + ".Release()");
  EXPECT_EQ(after[6], "RailFinalize()");
  EXPECT_EQ(sim_live_objects(nullptr), 0u);
}

// Both loads succeed first, so the refusals show that finalising takes readiness away.
TEST_F(AchievementsTeardownTest, AfterFinalizeEveryExportAnswersAsBeforeSetUp) {
  set_up();
  load_local();
  load_global();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), 1);
  runner.call("railFinalize");
  mark();
  expect_local_exports_refuse();
  // -1 means not set up; a kept set-up without the entry would give -2.
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), -1);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), -1);
  EXPECT_EQ(runner.call_text("railGetOtherAchieveInfo", "5", "WIN"), "");
  runner.call("railInitAcheivements");  // the SDK is finalised: nothing to set up
  EXPECT_TRUE(new_calls().empty());
}

TEST_F(AchievementsTeardownTest, ANewLifeSetsUpAfreshAndWaitsForItsOwnLoad) {
  set_up();
  load_local();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), 1);
  runner.call("railFinalize");
  set_up();
  // One object is the new local player's; the entry for "5" did not survive.
  EXPECT_EQ(sim_live_objects("PlayerAchievements"), 1u);
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), -2);
  load_local();
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), 0);
}
