// Other players' statistics: one object per id text, loads answered by 3001.
#include "tests/stats/stats_objects.h"
#include "tests/support/kestrane_test.h"

using simtest::calls;
using simtest::calls_starting;
using simtest::find_call;

namespace {

// Set-up is a separate step here, since one test needs a session that has not called railInitStats
// yet.
class OtherStatsTest : public KestraneTest {
 protected:
  void set_up() {
    ASSERT_EQ(init(), 1);
    runner.call("railInitStats");
  }
  // The object that the load of `id_text` created.
  static std::string loaded(const std::string& id_text) {
    // The id text travels as the request's argument, so "555" and "00555" lead to different
    // objects although both are created for id:555. The result is "" when no object got that
    // request.
    return object_of("PlayerStats", "AsyncRequestStats(\"" + id_text + "\")");
  }
};

TEST_F(OtherStatsTest, BeforeSetUpLoadsAndReadsAnswerMinusOne) {
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), -1);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), -1);
  runner.call("railInitStats");
  // The refused load made no entry.
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), -1);
  // The text has no entry, and the read must not fall back to the local player's object either.
  EXPECT_TRUE(calls_starting(local_stats() + ".GetStatValue").empty());
  // The single creation is the set-up's own, for the local player.
  EXPECT_EQ(calls_starting("StatisticService.CreatePlayerStats").size(), 1u);
}

TEST_F(OtherStatsTest, TwoLoadsOfOneTextMakeOneObjectAndTwoRequests) {
  set_up();
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  EXPECT_EQ(calls_starting("StatisticService.CreatePlayerStats(id:555)").size(), 1u);
  EXPECT_EQ(calls_starting(loaded("555") + ".AsyncRequestStats(\"555\")").size(), 2u);
  // One is the local player's object, the other belongs to "555".
  EXPECT_EQ(sim_live_objects("PlayerStats"), 2u);
}

// Entries are keyed by the text and not by the id it parses to: "555" and "00555" both give id 555
// yet make two objects, and "abc" gives id 0 and still gets an entry.
TEST_F(OtherStatsTest, TextsNamingOnePlayerDifferentlyAreDifferentEntries) {
  set_up();
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "00555"), 1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "abc"), 1);
  EXPECT_EQ(calls_starting("StatisticService.CreatePlayerStats(id:555)").size(), 2u);
  EXPECT_NE(find_call("StatisticService.CreatePlayerStats(id:0)"), -1);
  const std::string padded = loaded("00555");
  EXPECT_NE(padded, loaded("555"));
  EXPECT_NE(loaded("abc"), "");

  // The answer carries the text exactly as passed, leading zeros included.
  EXPECT_EQ(deliver_one({2001, 0, "00555"}).to_json(), R"({"id":7,"msgType":3001,"msgValue":1,"userId":"00555"})");

  // The answer is set for this one numbered object, so a read that went to the object of "555"
  // would not give 8.
  sim_answer_f64((padded + ".GetStatValue").c_str(), 8);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "00555", "kills"), 8);
  EXPECT_EQ(calls().back(), padded + ".GetStatValue(\"kills\")");
}

TEST_F(OtherStatsTest, RefusedLoadKeepsItsEntry) {
  set_up();
  // The second load is refused like the first, but the creation count stays at 1: the entry
  // outlives the refusal and its object is used again.
  sim_answer_result("PlayerStats.AsyncRequestStats", 4);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 0);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 0);
  EXPECT_EQ(calls_starting("StatisticService.CreatePlayerStats(id:555)").size(), 1u);
}

TEST_F(OtherStatsTest, WithoutAnObjectThereIsNoEntryAndALaterLoadTriesAgain) {
  set_up();
  sim_answer_null_object("StatisticService.CreatePlayerStats", 1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 0);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), -1);
  // The creation is still the last call, so neither a request nor a read was tried on the null
  // object.
  EXPECT_EQ(calls().back(), "StatisticService.CreatePlayerStats(id:555)");
  sim_answer_null_object("StatisticService.CreatePlayerStats", 0);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  EXPECT_EQ(calls().back(), loaded("555") + ".AsyncRequestStats(\"555\")");
}

// Unlike the local reads, these do not wait for a 2001: having loaded the text is enough, and no
// event is delivered in this test.
TEST_F(OtherStatsTest, ReadsGoToTheSdkBeforeTheAnswerAndOnlyForLoadedTexts) {
  set_up();
  const std::size_t before = calls().size();
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), -1);
  EXPECT_EQ(calls().size(), before);

  ASSERT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  const std::string other = loaded("555");
  sim_answer_f64((other + ".GetStatValue").c_str(), 2.5);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), 2.5);
  EXPECT_EQ(calls().back(), other + ".GetStatValue(\"kills\")");
  sim_answer_result((other + ".GetStatValue").c_str(), 1);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "555", "kills"), -1);
}

TEST_F(OtherStatsTest, FinalizeGivesThemBackInKeyOrderAfterOursAndForgetsThem) {
  set_up();
  // The ids are loaded in an order that is neither numeric nor textual, so the releases can show
  // which one is used. Keys compare as text, giving "1", "10", "9"; numeric order would put 9
  // before 10.
  for (const char* id : {"9", "10", "1"}) ASSERT_EQ(runner.call("railLoadOtherStatsInfo", id), 1);
  const std::string mine = local_stats(), global = global_stats();
  const std::string nine = loaded("9"), ten = loaded("10"), one = loaded("1");
  runner.call("railFinalize");
  std::vector<std::string> released;
  for (const std::string& c : calls()) {
    // ".Release()" is 10 characters long, so this keeps the calls that end in it and have a
    // receiver in front.
    if (c.size() > 10 && c.compare(c.size() - 10, 10, ".Release()") == 0) released.push_back(c);
  }
  EXPECT_EQ(released, (std::vector<std::string>{mine + ".Release()", global + ".Release()", one + ".Release()",
                                                ten + ".Release()", nine + ".Release()"}));
  // The object of "9" is released last, so checking it alone places all the releases before the
  // SDK's own shutdown.
  EXPECT_LT(find_call(nine + ".Release()"), find_call("RailFinalize()"));
  EXPECT_EQ(sim_live_objects(nullptr), 0u);

  const std::size_t before = calls().size();
  // The answer is -1, as before any set-up, and not the 0 of a refused load.
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "9"), -1);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "9", "kills"), -1);
  EXPECT_EQ(calls().size(), before);
}

}  // namespace
