// Opening leaderboards, the registry, uploads and the leaderboard events.
#include "tests/leaderboards/leaderboard_fixture.h"

using RegistryTest = LeaderboardTest;
using Strings = std::vector<std::string>;

// Drives the leaderboard exports against a simulated SDK and checks both their answers and the
// exact SDK calls they make. A load opens a handle by name and, if the SDK accepts the request,
// keeps it under that name; uploads then look the name up and go to the kept handle. Event 2201
// tells whether the leaderboard exists and can drop the name again, while 2202 and 2203 are
// checked as posted messages. railInitialize has to come first and railInitLeaderboards next, or
// the exports answer -1.
TEST_F(RegistryTest, SetUpRegistersTheThreeEventsAndTakesTheServiceOnce) {
  ASSERT_EQ(init(), 1);
  const std::size_t before = simtest::calls().size();
  runner.call("railInitLeaderboards");
  runner.call("railInitLeaderboards");
  const Strings all = simtest::calls();
  EXPECT_EQ(Strings(all.begin() + before, all.end()),
            (Strings{"RailRegisterEvent(2201)", "RailRegisterEvent(2203)", "RailRegisterEvent(2202)", "RailFactory()",
                     "RailFactory.LeaderboardService()"}));
}

// The same refusals run twice, first before any initialisation and then with an initialised
// library whose factory is null. The numeric exports answer -1, the text export an empty string.
TEST_F(RegistryTest, EveryExportAnswersMinusOneWithoutTheService) {
  auto refused = [&] {
    EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), -1);
    EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), -1);
    EXPECT_EQ(runner.call("railSetLeaderboardEntryRewrite", "Scores", 1.0, ""), -1);
    EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), -1);
    EXPECT_EQ(runner.call("railLoadLeaderboardRangePlayer", "Scores", 1, 10, 0), -1);
    EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "");
  };
  // Before railInitialize the set-up does nothing.
  runner.call("railInitLeaderboards");
  refused();
  EXPECT_TRUE(simtest::calls().empty());
  // Without a factory there is no service either.
  sim_answer_null_object("RailFactory", 1);
  ASSERT_EQ(init(), 1);
  runner.call("railInitLeaderboards");
  refused();
  // Initialising has made SDK calls of its own by now, so only leaderboard calls are ruled out,
  // not the whole log.
  EXPECT_TRUE(plain_calls("Leaderboard").empty());
}

TEST_F(RegistryTest, AnAcceptedLoadIsKeptAndUploadsGoStraightToIt) {
  set_up_leaderboards();
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1234.5, ""), 1);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryRewrite", "Scores", -0.1, "caf\xc3\xa9 \"x\""), 1);
  // The first upload argument tells the two exports apart: 2 for Best, 1 for Rewrite. Scores are
  // logged with enough digits to pin the exact double, so -0.1 shows as -0.10000000000000001.
  EXPECT_EQ(plain_calls("Leaderboard"),
            (Strings{
                "LeaderboardService.OpenLeaderboard(\"Scores\")",
                "LeaderboardHandle.AsyncGetLeaderboard(\"\")",
                "LeaderboardHandle.AsyncUploadLeaderboard(2, 1234.5, 0, 0, 0, \"\", \"\")",
                "LeaderboardHandle.AsyncUploadLeaderboard(1, -0.10000000000000001, 0, 0, 0, \"caf\xC3\xA9 \\\"x\\\"\", \"\")",
            }));
  // The empty extra info is a text of one zero byte, not a missing buffer.
  const int upload = simtest::find_call(simtest::calls()[simtest::calls().size() - 2]);
  // The call last but one is the Best upload; the Rewrite after it carries a text of its own.
  EXPECT_EQ(simtest::arg(upload, 5).count, 1u);
}

TEST_F(RegistryTest, UploadsToAnUnknownNameAnswerMinusTwoWithoutTheSdk) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  // Names are exact bytes: case matters.
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "scores", 1.0, ""), -2);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryRewrite", "Never", 1.0, ""), -2);
  EXPECT_TRUE(plain_calls("LeaderboardHandle.AsyncUpload").empty());
}

TEST_F(RegistryTest, RefusedRequestsAnswerZero) {
  set_up_leaderboards();
  sim_answer_result("LeaderboardHandle.AsyncGetLeaderboard", 3);
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 0);
  // The refused handle is given back at once; the name stays unknown.
  EXPECT_EQ(sim_live_objects("LeaderboardHandle"), 0u);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), -2);

  // The answer is set back to 0 so that this load is accepted and the next refusal can come from
  // the upload alone.
  sim_answer_result("LeaderboardHandle.AsyncGetLeaderboard", 0);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  sim_answer_result("LeaderboardHandle.AsyncUploadLeaderboard", 5);
  // The name is known here, so the SDK's refusal gives 0, as opposed to -2 for an unknown name and
  // -1 for no service.
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), 0);

  // No handle at all: nothing is stored.
  sim_answer_null_object("LeaderboardService.OpenLeaderboard", 1);
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Other"), 0);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Other", 1.0, ""), -2);
}

TEST_F(RegistryTest, ASecondLoadReplacesTheHandleOnlyWhenAccepted) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  const std::string first = simtest::calls().back();  // LeaderboardHandle#n.AsyncGetLeaderboard("")
  // Cutting at the first dot leaves the object with its number, "LeaderboardHandle#n". The
  // numbered call texts are needed because plain_calls drops the number that tells two handles
  // apart.
  const std::string first_handle = first.substr(0, first.find('.'));

  sim_answer_result("LeaderboardHandle.AsyncGetLeaderboard", 1);
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 0);
  runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, "");
  // rfind from position 0 yields 0 only when the text starts with the prefix, so this upload still
  // went to the first handle although a second load was refused in between.
  EXPECT_EQ(simtest::calls().back().rfind(first_handle + ".AsyncUploadLeaderboard", 0), 0u);

  sim_answer_result("LeaderboardHandle.AsyncGetLeaderboard", 0);
  EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  runner.call("railSetLeaderboardEntryBest", "Scores", 2.0, "");
  // The dot belongs to the prefix: without it, handle #1 would also match #12. Three handles were
  // opened in all, and the refused one was given back at once, which leaves the two counted below.
  EXPECT_NE(simtest::calls().back().rfind(first_handle + ".", 0), 0u);
  // The replaced handle is still ours until shutdown gives both back.
  EXPECT_EQ(sim_live_objects("LeaderboardHandle"), 2u);
  runner.call("railFinalize");
  EXPECT_EQ(sim_live_objects(nullptr), 0u);
}

TEST_F(RegistryTest, LoadedEventsPostExistsAndNameAndDropMissingLeaderboards) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Gone"), 1);
  // msgValue follows the result (0 gives 1, 4 gives 0) and exists follows the flag, each on its
  // own. The third name was never loaded, so there is no handle to drop, yet its event is still
  // posted.
  const auto all = deliver({loaded("Scores", 1), loaded("Gone", 0), loaded("Never loaded", 0, 4)});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].to_json(), R"({"id":7,"msgType":4001,"msgValue":1,"exists":1,"name":"Scores"})");
  EXPECT_EQ(all[1].to_json(), R"({"id":7,"msgType":4001,"msgValue":1,"exists":0,"name":"Gone"})");
  EXPECT_EQ(all[2].to_json(), R"({"id":7,"msgType":4001,"msgValue":0,"exists":0,"name":"Never loaded"})");
  // The missing leaderboard's handle is destroyed, not disposed, and forgotten.
  EXPECT_EQ(plain_calls("LeaderboardHandle.delete").size(), 1u);
  EXPECT_TRUE(plain_calls("LeaderboardHandle.Release").empty());
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Gone", 1.0, ""), -2);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), 1);
}

TEST_F(RegistryTest, AFailedNonExistenceReportStillDropsTheLeaderboard) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  // Result 7 makes msgValue 0, but the zero exists flag is enough to drop the name: the upload
  // below gets -2.
  EXPECT_EQ(deliver_one(loaded("Scores", 0, 7)).number("msgValue"), 0);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), -2);
}

TEST_F(RegistryTest, UploadAndEntriesEventsAndEventsWithoutRecords) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  std::vector<simtest::Event> sdk_events{{2203, 0}, {2203, 9}, {2202, 0, "Scores"}, {2202, 2, "caf\xc3\xa9"}};
  for (std::int32_t id : {2201, 2202, 2203}) {
    sdk_events.emplace_back(id);
    sdk_events.back().no_record = true;
  }
  Strings lines;
  for (const auto& e : deliver(sdk_events)) lines.push_back(e.to_json());
  // The numbers cross over: 2203 becomes 4002, which has no name, and 2202 becomes 4003, which has
  // one. An event without a record posts msgValue 0 and an empty name where its message has that
  // field. The fourth line is not a raw string because its \xc3\xa9 must become bytes.
  EXPECT_EQ(lines, (Strings{
                       R"({"id":7,"msgType":4002,"msgValue":1})",
                       R"({"id":7,"msgType":4002,"msgValue":0})",
                       R"({"id":7,"msgType":4003,"msgValue":1,"name":"Scores"})",
                       "{\"id\":7,\"msgType\":4003,\"msgValue\":0,\"name\":\"caf\xc3\xa9\"}",
                       R"({"id":7,"msgType":4001,"msgValue":0,"exists":0,"name":""})",
                       R"({"id":7,"msgType":4003,"msgValue":0,"name":""})",
                       R"({"id":7,"msgType":4002,"msgValue":0})",
                   }));
  // Nothing was removed by the record-less 2201.
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 1.0, ""), 1);
}
