// railFinalize then railInitialize in one process, as a game that goes back
// to its title screen and starts the platform again: a new session, with the
// development backend taken afresh if the game asks.
#include <string>
#include <vector>

#include "tests/dev_backend/dev_backend_fixture.h"

namespace {

using SessionTest = DevBackendTest;

std::vector<double> msg_types(const std::vector<host::AsyncEvent>& events) {
  std::vector<double> out;
  for (const auto& e : events) out.push_back(e.number("msgType"));
  return out;
}

// The same profile in both: the clock, offline_after and the faults' counts
// start again from the second railInitialize, and no answer of the first
// session comes in the second.
TEST_F(SessionTest, ARailInitializeAfterRailFinalizeStartsAfresh) {
  start("[platform]\nplayers_online = 5\n[faults]\noffline_after = 30\nfail = railShowFriends 1\n");
  runner.call("railInitStats");
  EXPECT_EQ(after(100).size(), 2u);
  EXPECT_EQ(runner.call("railShowFriends"), 0.0);
  EXPECT_EQ(runner.call("railGetPlayersOnline"), 1.0);  // still on its way at railFinalize
  sim_model_advance_ms(20000);
  runner.call("railFinalize");
  sim_model_advance_ms(5000);

  ASSERT_EQ(init(), 1.0);
  runner.call("railInitStats");
  const auto loads = after(100);
  EXPECT_EQ(msg_types(loads), (std::vector<double>{3001, 3003})) << "the first session's 3004 came";
  for (const auto& e : loads) EXPECT_EQ(e.number("msgValue"), 1.0);
  EXPECT_EQ(runner.call("railShowFriends"), 0.0) << "the fault counts from the new session's first call";
  EXPECT_EQ(runner.call("railShowFriends"), 1.0);
  sim_model_advance_ms(10000);
  EXPECT_EQ(runner.call("railGetGameLaunchTime"), 10.0);
  // 30 s after the second railInitialize, not the first.
  EXPECT_TRUE(after(19899).empty());
  const auto offline = after(1);
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].to_json(), "{\"id\":7,\"msgType\":1000,\"msgValue\":2}");
}

// Between sessions (after railFinalize, or a railInitialize that did not
// start one) the development SDK takes a new profile; during one it refuses.
TEST_F(SessionTest, RailUseDevBackendIsTakenBetweenSessions) {
  start("[player]\nid = 31\n");
  EXPECT_EQ(use("[player]\nid = 32\n", "during"), 0.0);
  const std::vector<std::string> lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("refused: dev-test/during.ini: called during a session: call it before railInitialize, "
                          "or after railFinalize\n"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "31");

  runner.call("railFinalize");
  EXPECT_EQ(use("[player]\nid = 33\n[faults]\nrestart = yes\n", "restarting"), 1.0);
  EXPECT_EQ(init(), -3.0);
  EXPECT_EQ(use("[player]\nid = 34\n", "after"), 1.0);
  ASSERT_EQ(init(), 1.0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "34");
  EXPECT_TRUE(runner.take_debug_lines().empty());
}

}  // namespace
