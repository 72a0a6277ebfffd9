// The local player's achievements: set-up, readiness, the exports' SDK calls
// and the listener's events.
#include <cmath>

#include "tests/achievements/achievements_fixture.h"

using LocalAchievementsTest = AchievementsTest;
using strings = std::vector<std::string>;

TEST_F(LocalAchievementsTest, SetUpRegistersTheListenerAndRequestsBothLoads) {
  // This id is above the signed 64-bit range and needs more digits than a double holds, so a
  // detour through either type would change the decimal text expected below.
  sim_answer_u64("PlayerService.GetRailID", 0xFEDCBA9876543210ull);
  ASSERT_EQ(init(), 1);
  mark();
  EXPECT_EQ(runner.call("railInitAcheivements"), 0);
  // The order is checked too: the three events are registered before either load is requested.
  EXPECT_EQ(new_calls(), (strings{"RailRegisterEvent(2101)", "RailRegisterEvent(2102)", "RailRegisterEvent(2103)",
                                  "RailFactory()", "RailFactory.AchievementService()",
                                  "AchievementService.CreatePlayerAchievement(id:18364758544493064720)",
                                  "PlayerAchievements.AsyncRequestAchievement(\"\")",
                                  "AchievementService.GetGlobalAchievement()",
                                  "GlobalAchievements.AsyncRequestAchievement(\"\")"}));
  // Set up once: a second call registers and creates nothing.
  mark();
  runner.call("railInitAcheivements");
  EXPECT_TRUE(new_calls().empty());
  EXPECT_EQ(sim_live_objects("PlayerAchievements"), 1u);
  EXPECT_EQ(sim_live_objects("GlobalAchievements"), 1u);
}

// The early call must not count as the one set-up, or the later call would create no player
// object.
TEST_F(LocalAchievementsTest, SetUpBeforeInitialiseDoesNothingAndWorksAfterIt) {
  runner.call("railInitAcheivements");
  EXPECT_TRUE(simtest::calls().empty());
  set_up();
  EXPECT_EQ(sim_live_objects("PlayerAchievements"), 1u);
}

TEST_F(LocalAchievementsTest, UntilTheirLoadsSucceedTheExportsRefuseWithoutCallingTheSdk) {
  // The first pass runs with nothing initialised, the second after set-up with both loads still
  // unanswered; the refusals must be the same.
  for (bool set_up_first : {false, true}) {
    if (set_up_first) set_up();
    mark();
    expect_local_exports_refuse();
    EXPECT_TRUE(new_calls().empty()) << "set up: " << set_up_first;
  }
}

TEST_F(LocalAchievementsTest, ReadyExportsCallTheSdkAndReportOnceCalled) {
  set_up();
  load_local();
  // Result codes are not looked at: a failing SDK still gives 1.
  sim_answer_result("PlayerAchievements.MakeAchievement", 1);
  EXPECT_EQ(runner.call("railMarkAchieved", "WIN"), 1);
  EXPECT_EQ(runner.call("railClearAchievement", "LOSE"), 1);
  // 2.9 reaches the SDK as 2, as the expected call below shows.
  EXPECT_EQ(runner.call("railProgressAchievement", "RUN", 2.9, 10.0), 1);
  EXPECT_EQ(runner.call("railSyncAchievement"), 1);
  EXPECT_EQ(new_calls(), (strings{"PlayerAchievements.MakeAchievement(\"WIN\")",
                                  "PlayerAchievements.CancelAchievement(\"LOSE\")",
                                  "PlayerAchievements.AsyncTriggerAchievementProgress(\"RUN\", 2, 10, \"\")",
                                  "PlayerAchievements.AsyncStoreAchievement(\"\")"}));
  // The global exports wait for their own load.
  EXPECT_EQ(runner.call("railUpdateGlobalAchievements"), -1);
}

// -0.5 becomes 0 by losing its fraction, -1 by saturating. 4294967295.9 still fits once its
// fraction is gone, while 5e9 is too large and must give 4294967295, not wrap round to 705032704.
TEST_F(LocalAchievementsTest, ProgressNumbersDropTheirFractionAndSaturate) {
  set_up();
  load_local();
  const double nan = std::nan("");
  const struct {
    double progress, maximum;
    const char* passed;
  } cases[] = {
      {2.9, 10.0, "2, 10"},
      {-1, nan, "0, 0"},
      {-0.5, 4294967295.9, "0, 4294967295"},
      {5e9, 1e300, "4294967295, 4294967295"},
      {-INFINITY, INFINITY, "0, 4294967295"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runner.call("railProgressAchievement", "RUN", c.progress, c.maximum), 1);
    // The last logged call is the one this case made, so no mark is needed between cases.
    EXPECT_EQ(plain(simtest::calls().back()),
              std::string("PlayerAchievements.AsyncTriggerAchievementProgress(\"RUN\", ") + c.passed + ", \"\")");
  }
}

TEST_F(LocalAchievementsTest, HasAchievedReadsTheSdksFlagAndAFailedQueryAsZero) {
  set_up();
  load_local();
  // The SDK writes no flag here, so the 0 has to come from the value the export started with.
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), 0);  // flag left untouched
  sim_answer_flag("PlayerAchievements.HasAchieved", 1);
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), 1);
  // Going back to 0 shows that each query takes the SDK's present answer and that an earlier 1 is
  // not remembered.
  sim_answer_flag("PlayerAchievements.HasAchieved", 0);
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), 0);
  EXPECT_EQ(plain(simtest::calls().back()), "PlayerAchievements.HasAchieved(\"WIN\")");
}

TEST_F(LocalAchievementsTest, InfoTextIsCopiedUpToItsFirstZeroIntoOneBuffer) {
  set_up();
  load_local();
  EXPECT_EQ(runner.call_text("railGetAchieveInfo", "WIN"), "");  // output left untouched
  // The length 8 counts the inner zero byte and "junk" after it, so the SDK does hand over the
  // tail that the export must cut off.
  sim_answer_text("PlayerAchievements.GetAchievementInfo", "won\0junk", 8);
  const char* first = runner.call_text_pointer("railGetAchieveInfo", "WIN");
  EXPECT_STREQ(first, "won");
  // 14 is exactly the number of visible characters, so this answer holds no zero byte and must
  // come through whole.
  sim_answer_text("PlayerAchievements.GetAchievementInfo", "{\"unlocked\":1}", 14);
  const char* second = runner.call_text_pointer("railGetAchieveInfo", "WIN");
  // Both calls return the same address, so the text behind an earlier pointer changes with the
  // next query. A caller that needs the old text has to copy it first.
  EXPECT_EQ(second, first);
  EXPECT_STREQ(first, "{\"unlocked\":1}");
}

TEST_F(LocalAchievementsTest, GlobalExportsReadyAfterTheirLoad) {
  set_up();
  // Event 2103 alone is answered: the global exports open while the player's stay shut, the
  // reverse of what load_local() does.
  load_global();
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);  // the player's load has not come
  EXPECT_EQ(runner.call("railGetGlobalAchievePercent", "WIN"), 0);  // SDK left it untouched
  sim_answer_f64("GlobalAchievements.GetGlobalAchievedPercent", 37.25);
  // 37.25 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(runner.call("railGetGlobalAchievePercent", "WIN"), 37.25);
  EXPECT_EQ(runner.call("railUpdateGlobalAchievements"), 1);
  // The refused railHasAchieved is absent from this list, as it made no SDK call. An update is a
  // fresh request on the existing object.
  EXPECT_EQ(new_calls(), (strings{"GlobalAchievements.GetGlobalAchievedPercent(\"WIN\")",
                                  "GlobalAchievements.GetGlobalAchievedPercent(\"WIN\")",
                                  "GlobalAchievements.AsyncRequestAchievement(\"\")"}));
}

TEST_F(LocalAchievementsTest, EachEventIsPostedWithItsTypeValueAndExtras) {
  set_up();
  // The fourth event repeats 2102 with result 4. Any result other than 0 is a failure, which is
  // posted with msgValue 0 where success gives 1.
  const auto all = deliver({{2101}, {2102}, {2103}, {2102, 4}});
  ASSERT_EQ(all.size(), 4u);
  // The player's load event alone carries userId; it is empty for the local player, whose request
  // had an empty tag.
  EXPECT_EQ(all[0].keys(), (strings{"id", "msgType", "msgValue", "userId"}));
  EXPECT_EQ(all[0].number("msgType"), 2001);
  EXPECT_EQ(all[0].text("userId"), "");
  EXPECT_EQ(all[1].keys(), (strings{"id", "msgType", "msgValue"}));
  EXPECT_EQ(all[1].number("msgType"), 2002);
  EXPECT_EQ(all[2].keys(), (strings{"id", "msgType", "msgValue"}));
  EXPECT_EQ(all[2].number("msgType"), 2003);
  // Stops before the fourth event, whose msgValue differs.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i].type, 70);
    EXPECT_EQ(all[i].number("id"), 7);
    EXPECT_EQ(all[i].number("msgValue"), 1);
  }
  EXPECT_EQ(all[3].number("msgValue"), 0);
  // Every map made for an event was also handed over by posting it.
  EXPECT_EQ(runner.unposted_maps(), 0u);
}

TEST_F(LocalAchievementsTest, FailedLoadsArePostedAndLeaveReadinessAsItWas) {
  set_up();
  // An event without a record has no result to read and must count as a failed load, not as result
  // 0.
  simtest::Event no_record(2101);
  no_record.no_record = true;
  const auto failed = deliver({no_record, {2101, 3}, {2103, 3}});
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_EQ(failed[0].number("msgValue"), 0);
  EXPECT_EQ(failed[0].text("userId"), "");  // no record, no tag
  EXPECT_EQ(failed[1].number("msgValue"), 0);
  EXPECT_EQ(failed[2].number("msgValue"), 0);
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
  EXPECT_EQ(runner.call("railUpdateGlobalAchievements"), -1);
  // Once ready, a later failure does not take readiness away.
  load_local();
  answer(2101, 5);
  // 0 is the SDK's flag, left unset; lost readiness would give -1.
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), 0);
}

// Readiness follows any successful 2101 event, whatever its tag: the local player's own load is
// not answered here, yet the mark is accepted.
TEST_F(LocalAchievementsTest, AnotherPlayersLoadMakesTheLocalExportsReady) {
  set_up();
  ASSERT_EQ(runner.call("railLoadOtherAchieveInfo", "99"), 1);
  EXPECT_EQ(deliver_one({2101, 0, "99"}).text("userId"), "99");
  EXPECT_EQ(runner.call("railMarkAchieved", "WIN"), 1);
}

TEST_F(LocalAchievementsTest, WithoutTheServiceNothingIsCreatedAndNothingBecomesReady) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory.AchievementService", 1);
  runner.call("railInitAcheivements");
  EXPECT_EQ(simtest::calls_starting("AchievementService.").size(), 0u);
  // Both loads are reported as successful, so the refusals below come from the missing objects,
  // not from a missing answer.
  EXPECT_EQ(deliver({{2101}, {2103}}).size(), 2u);  // the listener is registered all the same
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
  EXPECT_EQ(runner.call("railGetGlobalAchievePercent", "WIN"), -1);
  EXPECT_EQ(runner.call("railLoadOtherAchieveInfo", "5"), -1);
}

// The two objects are independent: without the player's, its successful load event opens nothing,
// while the global object is still requested and becomes ready.
TEST_F(LocalAchievementsTest, AMissingPlayerObjectLeavesTheGlobalOnesWorking) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("AchievementService.CreatePlayerAchievement", 1);
  runner.call("railInitAcheivements");
  EXPECT_EQ(simtest::calls_starting("PlayerAchievements").size(), 0u);
  deliver({{2101}, {2103}});
  EXPECT_EQ(runner.call("railHasAchieved", "WIN"), -1);
  EXPECT_EQ(runner.call("railSyncAchievement"), -1);
  EXPECT_EQ(runner.call("railUpdateGlobalAchievements"), 1);
}
