// Entry downloads, the JSON text of the downloaded entries, and shutdown.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "tests/leaderboards/leaderboard_fixture.h"

using DownloadTest = LeaderboardTest;
using Strings = std::vector<std::string>;

namespace {
const double kNaN = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST_F(DownloadTest, RangeRecordsCarryKindBoundsPlayerAndTheNameAsTag) {
  sim_answer_u64("PlayerService.GetRailID", 76561198000000042ull);
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1.9, 10.7, 0), 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRangePlayer", "Scores", -5, 5, 1), 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", -1.9, 3, -1), 1);
  // Bounds outside 32 bits saturate, NaN gives 0 and as a scope picks kind 4.
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", -1e12, 1e12, kNaN), 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", kNaN, kInf, 0), 1);
  Strings requests = plain_calls("LeaderboardEntries.AsyncRequest");
  for (std::string& r : requests) r = r.substr(0, r.rfind(','));  // drop the stand-in's board number
  EXPECT_EQ(requests, (Strings{
                          R"(LeaderboardEntries.AsyncRequestLeaderboardEntries(id:0, 1, 1, 10, 0, "Scores")",
                          R"(LeaderboardEntries.AsyncRequestLeaderboardEntries(id:76561198000000042, 4, -5, 5, 1, "Scores")",
                          R"(LeaderboardEntries.AsyncRequestLeaderboardEntries(id:0, 4, -1, 3, 0, "Scores")",
                          R"(LeaderboardEntries.AsyncRequestLeaderboardEntries(id:0, 4, -2147483648, 2147483647, 0, "Scores")",
                          R"(LeaderboardEntries.AsyncRequestLeaderboardEntries(id:0, 1, 0, 2147483647, 0, "Scores")",
                      }));
  // One entries object serves every download of the name.
  EXPECT_EQ(plain_calls("LeaderboardHandle.CreateLeaderboardEntries").size(), 1u);
  EXPECT_EQ(sim_live_objects("LeaderboardEntries"), 1u);
}

TEST_F(DownloadTest, UnknownNamesAnswerMinusTwoAndCreateNothing) {
  set_up_leaderboards();
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), -2);
  EXPECT_EQ(runner.call("railLoadLeaderboardRangePlayer", "Scores", 1, 10, 0), -2);
  EXPECT_TRUE(plain_calls("LeaderboardHandle").empty());
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "");
}

TEST_F(DownloadTest, RefusedDownloadsKeepTheirEntriesObjectAndMissingOnesStoreNothing) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  // Loaded but never downloaded: no text at all, not an empty array.
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "");

  sim_answer_null_object("LeaderboardHandle.CreateLeaderboardEntries", 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 0);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "");

  sim_answer_null_object("LeaderboardHandle.CreateLeaderboardEntries", 0);
  sim_answer_result("LeaderboardEntries.AsyncRequestLeaderboardEntries", 8);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 0);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "[]\n");
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 0);
  EXPECT_EQ(sim_live_objects("LeaderboardEntries"), 1u);
}

TEST_F(DownloadTest, DataListsTheHighestIndexFirstInTheExactForm) {
  set_up_leaderboards();
  add_entry("Scores", 0, 250, 1);
  add_entry("Scores", 76561198000000042ull, 0.1, -3, "say \"hi\"\tnow\x1b[0m \\u001b caf\xc3\xa9");
  add_entry("Scores", 18446744073709551615ull, 1e17, 2147483647, "\b\n\f\r/");
  add_entry("Scores", 5, kNaN, 0);
  add_entry("Scores", 6, kInf, 0);
  add_entry("Scores", 7, -kInf, 0);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"),
            R"([{"extra_info":"","player_id":"7","rank":0,"value":-1e+9999},)"
            R"({"extra_info":"","player_id":"6","rank":0,"value":1e+9999},)"
            R"({"extra_info":"","player_id":"5","rank":0,"value":null},)"
            R"({"extra_info":"\b\n\f\r/","player_id":"18446744073709551615","rank":2147483647,"value":1e+17},)"
            R"({"extra_info":"say \"hi\"\tnow\u001B[0m \\u001b caf)" "\xc3\xa9"
            R"(","player_id":"76561198000000042","rank":-3,"value":0.10000000000000001},)"
            R"({"extra_info":"","player_id":"0","rank":1,"value":250.0}])"
            "\n");
}

// The count is a signed 32-bit number: a negative one holds no entries, and
// no index is asked for (read unsigned, -1 would walk four billion of them).
TEST_F(DownloadTest, ANegativeEntryCountIsAnEmptyArray) {
  set_up_leaderboards();
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  sim_answer_result("LeaderboardEntries.GetLeaderboardEntry", 1);
  for (const std::uint32_t count : {0xFFFFFFFFu, 0x80000000u}) {  // -1 and the lowest 32-bit number
    sim_answer_u32("LeaderboardEntries.GetEntriesCount", count);
    EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), "[]\n") << count;
  }
  EXPECT_TRUE(plain_calls("LeaderboardEntries.GetLeaderboardEntry").empty());
}

TEST_F(DownloadTest, DataLeavesOutFailedIndicesAndReflectsTheLatestDownload) {
  set_up_leaderboards();
  add_entry("Scores", 1, 10, 1, "first");
  add_entry("Scores", 2, 20, 2, "broken", 3);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  const std::string one = R"([{"extra_info":"first","player_id":"1","rank":1,"value":10.0}])" "\n";
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), one);
  // Rebuilt on every call: a later download shows up.
  add_entry("Scores", 3, 30, 3);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  const std::string two = R"([{"extra_info":"","player_id":"3","rank":3,"value":30.0},)"
                          R"({"extra_info":"first","player_id":"1","rank":1,"value":10.0}])" "\n";
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"), two);
}

TEST_F(DownloadTest, ARemovedLeaderboardStillReportsItsEntriesButTakesNoDownloads) {
  set_up_leaderboards();
  add_entry("Scores", 1, 10, 1);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  deliver({loaded("Scores", 0)});
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), -2);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"),
            R"([{"extra_info":"","player_id":"1","rank":1,"value":10.0}])" "\n");
  // Loaded again, it keeps the same entries object.
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  EXPECT_EQ(plain_calls("LeaderboardHandle.CreateLeaderboardEntries").size(), 1u);
}

TEST_F(DownloadTest, ShutdownGivesEveryEntriesObjectBackBeforeAnyHandle) {
  set_up_leaderboards();
  for (const char* name : {"B", "A"}) {
    ASSERT_EQ(runner.call("railLoadLeaderboard", name), 1);
    ASSERT_EQ(runner.call("railLoadLeaderboardRange", name, 1, 10, 0), 1);
  }
  ASSERT_EQ(runner.call("railLoadLeaderboard", "A"), 1);  // replaces A's handle
  const std::size_t before = simtest::calls().size();
  runner.call("railFinalize");
  Strings kinds;
  const Strings all = simtest::calls();
  for (std::size_t i = before; i < all.size(); ++i) {
    if (all[i].find(".Release()") != std::string::npos) kinds.push_back(all[i].substr(0, all[i].find('#')));
  }
  EXPECT_EQ(kinds, (Strings{"LeaderboardEntries", "LeaderboardEntries", "LeaderboardHandle", "LeaderboardHandle",
                            "LeaderboardHandle"}));
  EXPECT_EQ(all.back(), "RailFinalize()");
  EXPECT_EQ(sim_live_objects(nullptr), 0u);
  // Afterwards the exports answer as before set-up and reach nothing given back.
  EXPECT_EQ(runner.call("railLoadLeaderboardRange", "A", 1, 10, 0), -1);
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "A", 1.0, ""), -1);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "A"), "");
  // A new life sets the leaderboards up afresh.
  ASSERT_EQ(init(), 1);
  runner.call("railInitLeaderboards");
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "A", 1.0, ""), -2);
  EXPECT_EQ(simtest::calls_starting("RailRegisterEvent(2201)").size(), 2u);
}

// A text result stays as it was until its own export is called again, also
// across railFinalize: the game may still be reading it.
TEST_F(DownloadTest, TheJsonTextOutlivesOtherExportsAndFinalize) {
  set_up_leaderboards();
  add_entry("Scores", 7, 250, 1);
  ASSERT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0), 1);
  const char* text = runner.call_text_pointer("railGetLeaderboardData", "Scores");
  ASSERT_NE(text, nullptr);
  const std::string expected = "[{\"extra_info\":\"\",\"player_id\":\"7\",\"rank\":1,\"value\":250.0}]\n";
  ASSERT_EQ(std::string(text), expected);
  runner.call_text("railGetPlayerId");
  runner.call("railFinalize");
  EXPECT_EQ(std::string(text), expected);
}

// Whatever the entries' sizes and whatever the result buffer held before,
// the text is read in one pass: the count once, then each index once, the
// highest first. The SDK, and anything layered on it, sees nothing else.
namespace {

struct ReadOrderCase {
  const char* name;
  int huge_at;         // the index whose extra info is huge (0 is written last), or -1
  bool after_shorter;  // the buffer first holds a much shorter text
};

void PrintTo(const ReadOrderCase& c, std::ostream* os) { *os << c.name; }

class ReadOrderTest : public DownloadTest, public ::testing::WithParamInterface<ReadOrderCase> {};

// The calls from `from` on that read entries, without their arguments past the index.
Strings entry_reads(std::size_t from) {
  Strings reads;
  for (const std::string& call : plain_calls("LeaderboardEntries.Get", from)) {
    reads.push_back(call.substr(0, call.find_first_of(",)")) + ")");
  }
  return reads;
}

}  // namespace

TEST_P(ReadOrderTest, EachIndexIsReadOnceHighestFirst) {
  const ReadOrderCase& c = GetParam();
  const int n = 6;
  set_up_leaderboards();
  for (int i = 0; i < n; ++i) {
    const std::string extra = i == c.huge_at ? std::string(200000, 'h') : "level " + std::to_string(i);
    add_entry("Board", 100 + i, i * 1.5, i + 1, extra);
  }
  add_entry("Short", 1, 1, 1);
  for (const char* board : {"Board", "Short"}) {
    ASSERT_EQ(runner.call("railLoadLeaderboard", board), 1);
    ASSERT_EQ(runner.call("railLoadLeaderboardRange", board, 1, 10, 0), 1);
  }
  if (c.after_shorter) ASSERT_NE(runner.call_text("railGetLeaderboardData", "Short"), "");
  Strings expected{"LeaderboardEntries.GetEntriesCount()"};
  for (int i = n - 1; i >= 0; --i) {
    expected.push_back("LeaderboardEntries.GetLeaderboardEntry(" + std::to_string(i) + ")");
  }
  // The board's text, its SDK calls checked.
  auto board_text = [&](const char* call) {
    const std::size_t from = simtest::calls().size();
    const std::string text = runner.call_text("railGetLeaderboardData", "Board");
    EXPECT_EQ(entry_reads(from), expected) << call;
    return text;
  };
  // The first call on a block without room for the text, the second on the
  // block the first left.
  const std::string first = board_text("first call");
  EXPECT_EQ(board_text("second call"), first);
  EXPECT_EQ(first.size() > 200000, c.huge_at >= 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadOrderTest,
                         ::testing::Values(ReadOrderCase{"even", -1, false}, ReadOrderCase{"huge_last", 0, false},
                                           ReadOrderCase{"huge_first", 5, false},
                                           ReadOrderCase{"huge_in_the_middle", 2, false},
                                           ReadOrderCase{"even_after_shorter", -1, true},
                                           ReadOrderCase{"huge_last_after_shorter", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });
