// The session recorder is invisible to the SDK: with recording on, a session
// makes the same SDK calls with the same arguments, in the same order, gives
// back the same objects and misuses none. (That it changes nothing for the
// game either, and that what it writes replays, the scenario_record_* tests
// show, a process each.)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_os.h"
#include "host/scenario/player.h"
#include "tests/support/kestrane_test.h"

namespace {

// A call as the stand-in logged it, without object numbers (it numbers its
// objects across the process): the receiver's, and the handle's that an
// entries object's request carries last.
std::string without_numbers(const std::string& call) {
  std::string plain = simtest::plain(call);
  if (plain.rfind("LeaderboardEntries.AsyncRequestLeaderboardEntries(", 0) == 0) {
    const std::size_t last = plain.rfind(", ");
    plain.erase(last, plain.size() - 1 - last);
  }
  return plain;
}

// Where two views part, as "call N: A / B".
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "none";
  return "call " + std::to_string(i) + ": " + (i < a.size() ? a[i] : "(none)") + " / " +
         (i < b.size() ? b[i] : "(none)");
}

class RecordingTest : public KestraneTest {
 protected:
  // Plays a session in a fresh Kestrane and stand-in, recording it to
  // `record_to` unless null; returns what the SDK saw.
  std::vector<std::string> sdk_view(const std::string& session, const char* record_to) {
    EXPECT_TRUE(runner.unload());
    sim_reset();
    host::set_environment("KESTRANE_RECORD", record_to);
    EXPECT_TRUE(runner.load());
    std::ifstream in(session, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << session;
    std::ostringstream out, err;
    scenario::Player player(runner, out, err);
    EXPECT_EQ(player.play(in, session, false), 0) << err.str();
    host::set_environment("KESTRANE_RECORD", nullptr);
    std::vector<std::string> seen;
    for (const std::string& call : simtest::calls()) seen.push_back(without_numbers(call));
    for (const std::string& e : simtest::errors()) seen.push_back("misuse: " + e);
    seen.push_back("objects left: " + std::to_string(sim_live_objects(nullptr)));
    return seen;
  }
};

TEST_F(RecordingTest, IsInvisibleToTheSdk) {
  const std::string recordings = KESTRANE_RECORDINGS_DIR;
  const std::string record_to = recordings + "/sdk_view.scn";
  const std::string sessions[] = {
      KESTRANE_SCENARIOS_DIR "/demo.scn",     KESTRANE_SCENARIOS_DIR "/example.scn",
      recordings + "/texts.input.scn",        recordings + "/numbers.input.scn",
      recordings + "/absent.input.scn",       recordings + "/refusals.input.scn",
      recordings + "/players.input.scn",
  };
  for (const std::string& session : sessions) {
    const std::vector<std::string> plain = sdk_view(session, nullptr);
    std::remove(record_to.c_str());
    const std::vector<std::string> recorded = sdk_view(session, record_to.c_str());
    EXPECT_TRUE(recorded == plain) << session << ", recorded / not: " << first_difference(recorded, plain);
    std::ifstream file(record_to, std::ios::binary);
    EXPECT_TRUE(file.is_open() && file.peek() != EOF) << "nothing recorded of " << session;
  }
}

}  // namespace
