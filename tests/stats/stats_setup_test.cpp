// railInitStats: registration, the service, our two objects and both loads.
#include "tests/stats/stats_objects.h"
#include "tests/support/kestrane_test.h"

using simtest::calls;
using simtest::calls_starting;

namespace {

class StatsSetupTest : public KestraneTest {
 protected:
  // Everything the SDK saw after railInitialize.
  std::vector<std::string> setup_calls() {
    // calls() builds a new vector on each call, so one copy is held: both iterators below must
    // come from the same vector.
    const auto all = calls();
    // If the call is not in the log, find_call gives -1 and the slice starts at 0, so the
    // comparison shows the whole log. Found at index 4, the slice starts at 5.
    const int start = simtest::find_call("PlayerService.GetRailID()");
    return {all.begin() + start + 1, all.end()};
  }
};

TEST_F(StatsSetupTest, RegistersCreatesAndRequestsInOrder) {
  // Scripted before init(), so that the id reaches CreatePlayerStats below as id:42.
  sim_answer_u64("PlayerService.GetRailID", 42);
  ASSERT_EQ(init(), 1);
  runner.call("railInitStats");
  EXPECT_EQ(setup_calls(), (std::vector<std::string>{
                               "RailRegisterEvent(2001)",
                               "RailRegisterEvent(2002)",
                               "RailRegisterEvent(2003)",
                               "RailRegisterEvent(2004)",
                               "RailFactory()",
                               "RailFactory.StatisticService()",
                               "StatisticService.CreatePlayerStats(id:42)",
                               "StatisticService.GetGlobalStats()",
                               local_stats() + ".AsyncRequestStats(\"\")",
                               global_stats() + ".AsyncRequestGlobalStats(\"\")",
                           }));
  // The expected list is itself built with local_stats(), so an empty name has to be ruled out
  // separately.
  EXPECT_NE(local_stats(), "");
  EXPECT_EQ(sim_live_objects("PlayerStats"), 1u);
  EXPECT_EQ(sim_live_objects("GlobalStats"), 1u);
}

TEST_F(StatsSetupTest, BeforeInitialiseDoesNothingAndLaterSetsUp) {
  runner.call("railInitStats");
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(runner.take_debug_lines().empty());
  ASSERT_EQ(init(), 1);
  runner.call("railInitStats");
  // The early call must not count as a set-up already done, or this one would create nothing.
  EXPECT_EQ(calls_starting("StatisticService.CreatePlayerStats").size(), 1u);
}

TEST_F(StatsSetupTest, SecondSetUpRegistersCreatesAndRequestsNothing) {
  ASSERT_EQ(init(), 1);
  runner.call("railInitStats");
  const std::size_t before = calls().size();
  runner.call("railInitStats");
  // Comparing the length of the whole log catches a repeated call of whatever kind.
  EXPECT_EQ(calls().size(), before);
}

TEST_F(StatsSetupTest, WithoutTheServiceNothingIsCalledOnAMissingObject) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory.StatisticService", 1);
  runner.call("railInitStats");
  EXPECT_EQ(calls().back(), "RailFactory.StatisticService()");
  // Every export answers as before set-up; a load has no service to ask.
  EXPECT_EQ(runner.call("railGetPlayersOnline"), -1);
  EXPECT_EQ(runner.call("railLoadOtherStatsInfo", "5"), -1);
  deliver({{2001}});
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
  // The log ending here shows that neither the delivered 2001 nor the query after it reached the
  // SDK.
  EXPECT_EQ(calls().back(), "RailFireEvents()");
}

TEST_F(StatsSetupTest, MissingObjectsAreNotAskedToLoad) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("StatisticService.CreatePlayerStats", 1);
  sim_answer_null_object("StatisticService.GetGlobalStats", 1);
  runner.call("railInitStats");
  // A null player object does not stop the request for the global one, but no load follows either.
  EXPECT_EQ(calls().back(), "StatisticService.GetGlobalStats()");
  deliver({{2001}});
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1);
  EXPECT_EQ(runner.call("railGetStatGlobalValue", "kills"), -1);
  EXPECT_EQ(calls().back(), "RailFireEvents()");
}

}  // namespace
