// The statistic events as the game receives them, and readiness.
#include "tests/stats/stats_objects.h"
#include "tests/support/kestrane_test.h"

namespace {

// Sets up the statistics without answering any request, so a test decides which event comes first.
// The JSON expected below carries the 7 passed to init as its id.
class StatsEventsTest : public KestraneTest {
 protected:
  void SetUp() override {
    KestraneTest::SetUp();
    ASSERT_EQ(init("2000123", 7), 1);
    runner.call("railInitStats");
  }
};

// The numbers do not run in parallel: 2003 becomes 3004 and 2004 becomes 3003. msgValue is 1 for
// result 0 and 0 for any other result.
TEST_F(StatsEventsTest, EachEventMapsToItsMessageWithItsKeys) {
  simtest::Event counts(2003);
  counts.value0 = 123;
  counts.value1 = -4;
  simtest::Event refused_counts = counts;
  // A failed answer still passes on the counts its record holds.
  refused_counts.result = 2;
  struct Case {
    simtest::Event in;
    std::string json;
  } cases[] = {
      {{2001}, R"({"id":7,"msgType":3001,"msgValue":1,"userId":""})"},
      {{2001, 5, "77"}, R"({"id":7,"msgType":3001,"msgValue":0,"userId":"77"})"},
      {{2002}, R"({"id":7,"msgType":3002,"msgValue":1})"},
      {{2002, 3}, R"({"id":7,"msgType":3002,"msgValue":0})"},
      {counts, R"({"id":7,"msgType":3004,"msgValue":1,"online":123,"offline":-4})"},
      {refused_counts, R"({"id":7,"msgType":3004,"msgValue":0,"online":123,"offline":-4})"},
      {{2004}, R"({"id":7,"msgType":3003,"msgValue":1})"},
      {{2004, 1}, R"({"id":7,"msgType":3003,"msgValue":0})"},
  };
  for (const Case& c : cases) {
    const host::AsyncEvent e = deliver_one(c.in);
    // The four messages share event type 70, so the game tells them apart by msgType.
    EXPECT_EQ(e.type, 70);
    EXPECT_EQ(e.to_json(), c.json);
  }
}

TEST_F(StatsEventsTest, EventsWithoutARecordFailWithEmptyExtras) {
  simtest::Event e;
  // With no record there is no result to read, which counts as failure. The message keeps its
  // extra keys, holding "" or 0.
  e.no_record = true;
  e.id = 2001;
  EXPECT_EQ(deliver_one(e).to_json(), R"({"id":7,"msgType":3001,"msgValue":0,"userId":""})");
  e.id = 2003;
  EXPECT_EQ(deliver_one(e).to_json(), R"({"id":7,"msgType":3004,"msgValue":0,"online":0,"offline":0})");
  // A 2001 without a record is no success: the reads stay closed.
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
}

TEST_F(StatsEventsTest, TagWithoutABufferReadsAsEmpty) {
  simtest::Event e(2001);
  e.tag.null_buffer = true;
  EXPECT_EQ(deliver_one(e).text("userId"), "");
}

TEST_F(StatsEventsTest, OnlyASuccessful2001MakesTheReadsReady) {
  // All four events reach the game, yet none opens the gate: three have the wrong number and the
  // 2001 carries a failure.
  EXPECT_EQ(deliver({{2002}, {2003}, {2004}, {2001, 1}}).size(), 4u);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
  EXPECT_TRUE(simtest::calls_starting(local_stats() + ".GetStatValue").empty());

  deliver({{2001}, {2001, 1}});  // a later failure does not take readiness back
  sim_answer_f64("PlayerStats.GetStatValue", 12.5);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 12.5);
}

TEST_F(StatsEventsTest, AnotherPlayersLoadAlsoMakesTheLocalReadsReady) {
  ASSERT_EQ(runner.call("railLoadOtherStatsInfo", "555"), 1);
  const host::AsyncEvent e = deliver_one({2001, 0, "555"});
  EXPECT_EQ(e.text("userId"), "555");
  // Two PlayerStats objects are alive, so the value is set for the local one by its numbered name.
  // Its own load was never answered; the 2001 tagged "555" opened the gate.
  sim_answer_f64((local_stats() + ".GetStatValue").c_str(), 3);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3);
}

}  // namespace
