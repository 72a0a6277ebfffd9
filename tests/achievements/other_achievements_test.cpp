// Other players' achievements, kept by the id text the game passes.
#include "tests/achievements/achievements_fixture.h"

using OtherAchievementsTest = AchievementsTest;
using strings = std::vector<std::string>;

namespace {
// The object number in a call such as "PlayerAchievements#5.HasAchieved(...)".
std::string object_of(const std::string& call) { return call.substr(0, call.find('.')); }
}  // namespace

// Tells the two refusals apart: -1 before set-up, -2 once set up when the id has no entry. The -2
// at the end also shows that the refused load left nothing behind.
TEST_F(OtherAchievementsTest, BeforeSetUpAllThreeRefuseAndNothingIsKept) {
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), -1);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), -1);
  EXPECT_EQ(runner.call_text("railGetOtherAchieveInfo", "5", "WIN"), "");
  EXPECT_TRUE(simtest::calls_starting("AchievementService.").empty());
  runner.call("railInitAcheivements");
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), -2);
}

TEST_F(OtherAchievementsTest, LoadCreatesTheObjectAndRequestsWithTheTextAsTag) {
  set_up();
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "0123"), 1);
  // The SDK gets the number 123, but the tag keeps the leading zero, so the event can be matched
  // to the text the game used.
  EXPECT_EQ(new_calls(), (strings{"AchievementService.CreatePlayerAchievement(id:123)",
                                  "PlayerAchievements.AsyncRequestAchievement(\"0123\")"}));
  const host::AsyncEvent e = deliver_one({2101, 0, "0123"});
  EXPECT_EQ(e.number("msgType"), 2001);
  EXPECT_EQ(e.number("msgValue"), 1);
  EXPECT_EQ(e.text("userId"), "0123");
  // A second load reuses the object and returns 0 when the request's result is not 0. The result
  // counts here, unlike in railMarkAchieved.
  sim_answer_result("PlayerAchievements.AsyncRequestAchievement", 2);
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "0123"), 0);
}

// Entries are found by text, not by number: "0123" and "123" both read as 123 but get an object
// each, while the repeated "123" makes a new request and no new object.
TEST_F(OtherAchievementsTest, OneIdWrittenTwoWaysMakesTwoEntriesAndOneTextOne) {
  set_up();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "0123"), 1);
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "123"), 1);
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "123"), 1);
  EXPECT_EQ(new_calls(), (strings{"AchievementService.CreatePlayerAchievement(id:123)",
                                  "PlayerAchievements.AsyncRequestAchievement(\"0123\")",
                                  "AchievementService.CreatePlayerAchievement(id:123)",
                                  "PlayerAchievements.AsyncRequestAchievement(\"123\")",
                                  "PlayerAchievements.AsyncRequestAchievement(\"123\")"}));
  EXPECT_EQ(sim_live_objects("PlayerAchievements"), 3u);  // the local player's and two
  // The repeated load went to the object of its own text.
  const auto requests = simtest::calls_starting("PlayerAchievements#");
  // Keeps n - 3 from wrapping below zero, as the count is unsigned. The last three requests are
  // for "0123", "123" and "123"; the set-up's own request comes before them.
  ASSERT_GE(requests.size(), 3u);
  const auto n = requests.size();
  EXPECT_NE(object_of(requests[n - 3]), object_of(requests[n - 2]));
  EXPECT_EQ(object_of(requests[n - 2]), object_of(requests[n - 1]));
}

TEST_F(OtherAchievementsTest, QueriesGoToThePlayersObjectBeforeItsAnswerArrives) {
  set_up();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "77"), 1);
  // The load's last call is the request on the new object, so its prefix names that object with
  // its number.
  const std::string other = object_of(simtest::calls().back());
  sim_answer_flag((other + ".HasAchieved").c_str(), 1);
  // The length 6 takes in the zero byte and the "x" after it; the export must stop at "gold".
  sim_answer_text((other + ".GetAchievementInfo").c_str(), "gold\0x", 6);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "77", "WIN"), 1);
  // Compared with its number, since without it a call on the local player's object would look the
  // same.
  EXPECT_EQ(simtest::calls().back(), other + ".HasAchieved(\"WIN\")");
  const char* first = runner.call_text_pointer("railGetOtherAchieveInfo", "77", "WIN");
  EXPECT_STREQ(first, "gold");
  EXPECT_EQ(simtest::calls().back(), other + ".GetAchievementInfo(\"WIN\")");
  // A failed query reads as 0 and "", in the same buffer.
  sim_answer_flag((other + ".HasAchieved").c_str(), 0);
  sim_answer_text((other + ".GetAchievementInfo").c_str(), "", 0);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "77", "WIN"), 0);
  // The pointer must not change on failure; only the text behind it is emptied.
  EXPECT_EQ(runner.call_text_pointer("railGetOtherAchieveInfo", "77", "WIN"), first);
  EXPECT_STREQ(first, "");
  // The local player's object is not the one asked, and it stays not ready.
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
}

TEST_F(OtherAchievementsTest, AnIdTextNeverLoadedIsNotFound) {
  set_up();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "123"), 1);
  mark();
  // Both texts read as 123, but the entry was made under "123", so "0123" finds nothing.
  EXPECT_EQ(runner.call("railHasOtherAchieved", "0123", "WIN"), -2);
  EXPECT_EQ(runner.call_text("railGetOtherAchieveInfo", "0123", "WIN"), "");
  // The lookup fails before the SDK is asked.
  EXPECT_TRUE(new_calls().empty());
}

TEST_F(OtherAchievementsTest, TextThatIsNoNumberStillMakesAnEntryForWhatItReads) {
  set_up();
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "abc"), 1);
  // "abc" reads as id 0 and is not refused; the entry and the tag keep the text itself.
  EXPECT_EQ(new_calls(), (strings{"AchievementService.CreatePlayerAchievement(id:0)",
                                  "PlayerAchievements.AsyncRequestAchievement(\"abc\")"}));
  // 0 is the object's answer; a text without an entry would give -2.
  EXPECT_EQ(runner.call("railHasOtherAchieved", "abc", "WIN"), 0);
}

TEST_F(OtherAchievementsTest, NoObjectFromTheSdkMakesNoEntryAndALaterLoadAsksAgain) {
  set_up();
  sim_answer_null_object("AchievementService.CreatePlayerAchievement", 1);
  // 0, not -1: set-up is in place, but there was no object to send the request to.
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), 0);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), -2);
  sim_answer_null_object("AchievementService.CreatePlayerAchievement", 0);
  // Had the failed load kept an empty entry, this one would find it and not ask the SDK for an
  // object again.
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), 1);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "5", "WIN"), 0);
}
