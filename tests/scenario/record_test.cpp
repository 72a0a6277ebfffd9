// The session recorder is invisible to the SDK: with recording on, a session
// makes the same SDK calls with the same arguments, in the same order, gives
// back the same objects and misuses none. (That it changes nothing for the
// game either, and that what it writes replays, the scenario_record_* tests
// show, a process each.)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/sdk/rail_leaderboards.h"
#include "core/sdk/rail_platform.h"
#include "core/sdk/rail_users.h"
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

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class RecordingTest : public KestraneTest {
 protected:
  // Records the session from the next railInitialize on into `file`.
  void record_to(const std::string& file) {
    std::remove(file.c_str());
    host::set_environment("KESTRANE_RECORD", file.c_str());
  }
  // Ends the session and replays its recording with --check (and --strict)
  // against a fresh Kestrane and stand-in: what the check reported, "" when
  // nothing.
  std::string replay(const std::string& file, bool strict = false) {
    runner.call("railFinalize");
    host::set_environment("KESTRANE_RECORD", nullptr);
    EXPECT_TRUE(runner.unload());
    sim_reset();
    EXPECT_TRUE(runner.load());
    std::istringstream in(file_text(file));
    std::ostringstream out, err;
    scenario::Player player(runner, out, err);
    player.set_check(true);
    player.set_strict(strict);
    const int bad = player.play(in, file, false);
    if (bad == 0 && player.failures() == 0) return "";
    return err.str() + "--- the recording:\n" + file_text(file);
  }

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
      KESTRANE_SCENARIOS_DIR "/demo.scn", KESTRANE_SCENARIOS_DIR "/example.scn", recordings + "/texts.input.scn",
      recordings + "/numbers.input.scn",  recordings + "/absent.input.scn",      recordings + "/refusals.input.scn",
      recordings + "/players.input.scn",  recordings + "/reentrant.input.scn",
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

// A record in the SDK's layout, zero-filled: a test sets the fields it
// means and points the others at memory that no one may read.
template <class Record>
struct RawRecord {
  alignas(Record) unsigned char bytes[sizeof(Record)] = {};
  Record* operator->() { return reinterpret_cast<Record*>(bytes); }
  void* get() { return bytes; }
};

// An SDK text or list whose `count` elements lie at an address that is
// never mapped: whoever reads them crashes.
template <class Array>
void unreadable(Array& array, std::uint32_t count) {
  void* const nowhere = reinterpret_cast<void*>(std::uintptr_t{0x10});
  unsigned char* fields = reinterpret_cast<unsigned char*>(&array);  // type table, buffer, count, capacity
  std::memcpy(fields + sizeof(void*), &nowhere, sizeof nowhere);
  std::memcpy(fields + 2 * sizeof(void*), &count, sizeof count);
}

// Hands Kestrane's listeners, during a fire, the records `deliver` makes.
class Relay : public rail::IRailEvent {
 public:
  explicit Relay(void (*deliver)()) : deliver_(deliver) {}
  void OnEvent(std::int32_t, void*) override { deliver_(); }

 private:
  void (*deliver_)();
};

rail::IRailEvent* listener_for(std::int32_t event_id) {
  return static_cast<rail::IRailEvent*>(sim_listener_at(event_id, 0));
}

// The recorder reads of each record only what Kestrane's handler reads,
// under the handler's own conditions: whatever else a record holds may be
// garbage, and the recording replays what Kestrane did.
TEST_F(RecordingTest, HoldsOnlyWhatTheHandlersRead) {
  const std::string file = std::string(KESTRANE_RECORDINGS_DIR) + "/handlers_read.scn";
  record_to(file);
  ASSERT_EQ(init(), 1);
  runner.call("railGetUserInfo", "5");
  runner.call("railInitLeaderboards");
  runner.call("railInitStats");
  Relay relay([] {
    // A failed answer about users, its list never filled in.
    RawRecord<rail::UsersInfoRecord> users;
    users->result = 1;
    unreadable(users->users, 1);
    listener_for(rail::kEventUsersInfo)->OnEvent(rail::kEventUsersInfo, users.get());
    // The platform's state with a garbage tag.
    RawRecord<rail::SystemStateRecord> state;
    unreadable(state->tag, 5);
    state->state = 3;
    listener_for(rail::kEventSystemStateChanged)->OnEvent(rail::kEventSystemStateChanged, state.get());
    // A leaderboard's event handed to the users' listener, which reads
    // nothing of it, and to the statistics', which reads its result; the
    // leaderboards' listener must not hear it at replay.
    RawRecord<rail::LeaderboardLoadedRecord> loaded;
    unreadable(loaded->tag, 5);
    unreadable(loaded->name, 5);
    loaded->result = 4;
    listener_for(rail::kEventUsersInfo)->OnEvent(rail::kEventLeaderboardReceived, loaded.get());
    listener_for(2001)->OnEvent(rail::kEventLeaderboardReceived, loaded.get());
  });
  sim_register_listener(99, &relay);
  simtest::queue(99);
  fire();
  EXPECT_EQ(events().size(), 1u);
  EXPECT_EQ(replay(file), "");
}

// A host that hands over no callbacks leaves the session where no replay
// can follow (the runner always has them): the recording says so there, and
// the strict check reports it first.
TEST_F(RecordingTest, SaysWhereItCannotReplay) {
  const std::string file = std::string(KESTRANE_RECORDINGS_DIR) + "/no_callbacks.scn";
  record_to(file);
  ASSERT_EQ(init(), 1);
  using RegisterFn = double (*)(void*, void*, void*, void*);
  reinterpret_cast<RegisterFn>(runner.symbol("RegisterCallbacks"))(nullptr, nullptr, nullptr, nullptr);
  simtest::queue(simtest::platform_state(3));
  fire();
  runner.call("railGetPlayerId");
  const std::string reported = replay(file, true);
  const std::string said =
      "# not replayable: the host registered no callbacks: Kestrane had none to post an event with";
  const std::string text = file_text(file);
  const std::size_t at = text.find(said + "\nevent 2 value0=3\nfire\n");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
  EXPECT_EQ(reported.substr(0, reported.find('\n')), file + ":" + line + ": difference: " + said.substr(2)) << reported;
}

}  // namespace
