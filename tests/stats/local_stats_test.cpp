// Reading, changing and storing the local player's and the global
// statistics, and asking for the players online.
#include <cmath>

#include "host/scenario/export_call.h"
#include "tests/stats/stats_objects.h"
#include "tests/support/kestrane_test.h"

using simtest::calls;
using simtest::find_call;

namespace {

// Set-up here ends with the statistics requested and not yet answered, so each test begins with
// the gate closed and calls load() when it wants it open. The numbered names that local_stats()
// and global_stats() look up exist from this point on.
class LocalStatsTest : public KestraneTest {
 protected:
  void SetUp() override {
    KestraneTest::SetUp();
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
    // with a session that did not start.
    ASSERT_EQ(init(), 1);
    runner.call("railInitStats");
  }
  // The local load's answer.
  void load() { deliver({{2001}}); }
};

// The five exports gated by the local load.
const char* const kGated[] = {"railGetStatValue", "railSetStatValue", "railSetStatAverage", "railUpdateStats",
                              "railGetStatGlobalValue"};

// Calls one of them with the text "kills" and the number 1 for its arguments.
double call_gated(host::Runner& r, const char* name) {
  const scenario::ExportInfo* e = scenario::find_export(name);
  // The two lambdas supply a number or a text for whichever parameters the export takes, so one
  // helper fits them all: railSetStatValue gets "kills" and 1, railUpdateStats gets nothing.
  const auto args = scenario::make_args(*e, [] { return 1.0; }, [] { return std::string("kills"); });
  return scenario::call_export(r.symbol(name), *e, args).number;
}

TEST_F(LocalStatsTest, BeforeTheLocalLoadNothingReachesTheSdkButPlayersOnlineDoes) {
  // The count is taken after set-up, whose own requests are already logged. Comparing it
  // afterwards matters because -1 alone proves little: a read that the SDK refused gives -1 too.
  const std::size_t before = calls().size();
  for (const char* name : kGated) EXPECT_EQ(call_gated(runner, name), -1) << name;
  EXPECT_EQ(calls().size(), before);

  EXPECT_EQ(runner.call("railGetPlayersOnline"), 1);
  EXPECT_EQ(calls().back(), "StatisticService.AsyncGetNumberOfPlayer(\"\")");
  // A refusal by the SDK turns the 1 into 0, which keeps it apart from the -1 given without a
  // set-up.
  sim_answer_result("StatisticService.AsyncGetNumberOfPlayer", 3);
  EXPECT_EQ(runner.call("railGetPlayersOnline"), 0);
}

TEST_F(LocalStatsTest, BeforeSetUpEveryExportAnswersMinusOne) {
  // SetUp has already called railInitStats, so the session has to be ended and begun again to
  // reach the state before it.
  runner.call("railFinalize");  // back to no set-up at all
  ASSERT_EQ(init(), 1);
  const std::size_t before = calls().size();
  for (const char* name : kGated) EXPECT_EQ(call_gated(runner, name), -1) << name;
  EXPECT_EQ(runner.call("railGetPlayersOnline"), -1);
  EXPECT_EQ(calls().size(), before);
}

TEST_F(LocalStatsTest, GlobalReadWaitsForTheLocalLoadNotTheGlobalOne) {
  // 2004 is the answer to the global request. It leaves the gate closed although the value wanted
  // is a global one; only the 2001 sent by load() opens it.
  deliver({{2004}});
  EXPECT_EQ(runner.call("railGetStatGlobalValue", "kills"), -1);
  EXPECT_TRUE(simtest::calls_starting(global_stats() + ".GetGlobalStatValue").empty());
  load();
  sim_answer_f64("GlobalStats.GetGlobalStatValue", 1e6);
  EXPECT_EQ(runner.call("railGetStatGlobalValue", "kills"), 1e6);
  EXPECT_EQ(calls().back(), global_stats() + ".GetGlobalStatValue(\"kills\")");
}

TEST_F(LocalStatsTest, ReadsGiveTheSdkValueOrMinusOneWhenRefused) {
  load();
  // A negative fraction shows that a negative statistic comes through as it is and is not taken
  // for the failure value -1.
  sim_answer_f64("PlayerStats.GetStatValue", -0.25);
  sim_answer_f64("GlobalStats.GetGlobalStatValue", 99.5);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -0.25);
  EXPECT_EQ(calls().back(), local_stats() + ".GetStatValue(\"kills\")");
  EXPECT_EQ(runner.call("railGetStatGlobalValue", "time"), 99.5);

  // Any result but 0 counts as a refusal, and the read then gives -1 even though a value was set
  // for it above.
  sim_answer_result("PlayerStats.GetStatValue", 1);
  sim_answer_result("GlobalStats.GetGlobalStatValue", 1);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
  EXPECT_EQ(runner.call("railGetStatGlobalValue", "time"), -1);
}

TEST_F(LocalStatsTest, ChangesPassNameAndValueThroughUnchanged) {
  load();
  EXPECT_EQ(runner.call("railSetStatValue", "kills", 2.5), 1);
  EXPECT_EQ(calls().back(), local_stats() + ".SetStatValue(\"kills\", 2.5)");
  EXPECT_EQ(runner.call("railSetStatValue", "kills", -7), 1);
  EXPECT_EQ(calls().back(), local_stats() + ".SetStatValue(\"kills\", -7)");
  EXPECT_EQ(runner.call("railSetStatAverage", "speed", 0.1), 1);
  // The log shows 17 significant digits, so 0.1 appears as 0.10000000000000001. A detour through
  // float would show up here as about 0.10000000149.
  EXPECT_EQ(calls().back(), local_stats() + ".UpdateAverageStatValue(\"speed\", 0.10000000000000001)");
  // Bytes of the name are not converted.
  EXPECT_EQ(runner.call("railSetStatValue", "\xC3\xA9t\xE9", 1e300), 1);
  // The name holds a two-byte UTF-8 letter and then a lone E9, which is not valid UTF-8, so a
  // conversion in either direction would change the logged bytes.
  EXPECT_EQ(calls().back(), local_stats() + ".SetStatValue(\"\xC3\xA9t\xE9\", 1.0000000000000001e+300)");
  // A value outside any integer's range is no fault: it is never converted.
  EXPECT_EQ(runner.call("railSetStatValue", "kills", NAN), 1);
  // NaN equals nothing, itself included, so the test looks at the number logged as argument 1 of
  // the last call; argument 0 is the name.
  EXPECT_TRUE(std::isnan(simtest::arg(static_cast<std::uint32_t>(calls().size() - 1), 1).f64));
}

TEST_F(LocalStatsTest, RefusedChangesAndStoreAnswerZero) {
  load();
  EXPECT_EQ(runner.call("railUpdateStats"), 1);
  EXPECT_EQ(calls().back(), local_stats() + ".AsyncStoreStats(\"\")");
  // A refused change or store answers 0, while a closed gate answers -1, so the game can tell the
  // two apart.
  sim_answer_result("PlayerStats.SetStatValue", 2);
  sim_answer_result("PlayerStats.UpdateAverageStatValue", 2);
  sim_answer_result("PlayerStats.AsyncStoreStats", 2);
  EXPECT_EQ(runner.call("railSetStatValue", "kills", 1), 0);
  EXPECT_EQ(runner.call("railSetStatAverage", "kills", 1), 0);
  EXPECT_EQ(runner.call("railUpdateStats"), 0);
}

TEST_F(LocalStatsTest, AfterFinalizeNothingReachesTheGivenBackObjects) {
  load();
  const std::string mine = local_stats(), global = global_stats();
  runner.call("railFinalize");
  const int player = find_call(mine + ".Release()");
  const int given_back = find_call(global + ".Release()");
  // find_call gives -1 when nothing matches. Once the first release is known to be found, the two
  // comparisons after it also prove that the later calls exist, since each must lie beyond it.
  EXPECT_NE(player, -1);
  EXPECT_LT(player, given_back);
  EXPECT_LT(given_back, find_call("RailFinalize()"));
  const std::size_t before = calls().size();
  for (const char* name : kGated) EXPECT_EQ(call_gated(runner, name), -1) << name;
  EXPECT_EQ(runner.call("railGetPlayersOnline"), -1);
  EXPECT_EQ(calls().size(), before);
  EXPECT_EQ(sim_live_objects(nullptr), 0u);

  // A new life sets up afresh and waits for its own load.
  ASSERT_EQ(init(), 1);
  runner.call("railInitStats");
  EXPECT_EQ(sim_live_objects("PlayerStats"), 1u);
  // Readiness must not outlive the session: if the flag from the first load stayed set, this read
  // would reach the new object before its own answer.
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
  load();
  EXPECT_EQ(runner.call("railUpdateStats"), 1);
}

}  // namespace
