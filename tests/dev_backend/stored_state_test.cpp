// What the development backend keeps between runs, as a game and its
// developer meet it: only what the game stored, over a profile that may
// change from run to run; odd values read back exactly; a store that cannot
// be kept answers failure; a state that cannot be read is never overwritten;
// a damaged one is set aside, each copy under a name of its own.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "tests/dev_backend/dev_backend_fixture.h"

namespace {

namespace fs = std::filesystem;

const char kStoreProfile[] =
    "[player]\nid = 42\n[achievement A]\n[stat kills]\nvalue = 3\n[leaderboard Scores]\nentry = 7 100\n"
    "[leaderboard Other]\n";

class StoredStateTest : public DevBackendTest {
 protected:
  // The files the state folder holds for what the game stored (not the
  // lock, nor copies set aside), in a fixed order.
  std::vector<fs::path> state_files() {
    std::vector<fs::path> out;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(state_folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
      const std::string name = it->path().filename().string();
      if (it->is_regular_file() && name.find(".lock") == std::string::npos && name.find(".corrupt") == std::string::npos)
        out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The game stores one of each part: achievement A, statistic kills = 9,
  // a best score of 1234 on Scores, and save.dat; the state's files then.
  std::vector<fs::path> store_one_of_each(const char* extra_info, const std::string& save) {
    start(kStoreProfile);
    set_up_all();
    runner.call("railMarkAchieved", "A");
    runner.call("railSyncAchievement");
    runner.call("railSetStatValue", "kills", 9);
    runner.call("railUpdateStats");
    runner.call("railSetLeaderboardEntryBest", "Scores", 1234, extra_info);
    runner.call("railStorageWrite", "save.dat", save.c_str(), static_cast<double>(save.size()));
    after(100);
    return state_files();
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  void set_up_all() {
    for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards", "railInitStorage"})
      runner.call(setup);
    for (const char* board : {"Scores", "Other"}) runner.call("railLoadLeaderboard", board);
    after(100);
  }
  // (player_id, value) of a leaderboard's ranks 1 to 10, best first.
  std::vector<std::pair<std::string, std::string>> board(const char* name) {
    runner.call("railLoadLeaderboardRange", name, 1, 10, 0);
    after(100);
    const std::string json = runner.call_text("railGetLeaderboardData", name);
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t at = json.find("\"player_id\":\""); at != std::string::npos;
         at = json.find("\"player_id\":\"", at + 1)) {
      const std::size_t id = at + 13;
      const std::size_t value = json.find("\"value\":", id) + 8;
      out.emplace(out.begin(), json.substr(id, json.find('"', id) - id),
                  json.substr(value, json.find('}', value) - value));
    }
    return out;
  }
  std::vector<double> msg_values(const std::vector<host::AsyncEvent>& events) {
    std::vector<double> out;
    for (const auto& e : events) out.push_back(e.number("msgValue"));
    return out;
  }
  // The debug lines that hold `part`.
  static std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      if (l.find(part) != std::string::npos) out.push_back(l);
    }
    return out;
  }
};

using Ranking = std::vector<std::pair<std::string, std::string>>;

const char kProfile[] =
    "[player]\nid = 42\n[user 7]\n[user 8]\n"
    "[achievement A]\n[achievement B]\n[achievement GONE]\n"
    "[stat kills]\nvalue = 3\n[stat accuracy]\nvalue = 50\n"
    "[leaderboard Scores]\nentry = 7 1500 seven\nentry = 8 900\n[leaderboard Other]\nentry = 7 10\n"
    "[file keep.dat]\ncontent = from the profile\n";

// The same profile, edited by hand after the first run stored things: other
// players' scores, an achievement and a statistic the game never stored,
// and a file it never wrote changed; an achievement it stored taken out.
const char kEditedProfile[] =
    "[player]\nid = 42\n[user 7]\n[user 8]\n"
    "[achievement A]\n[achievement B]\nunlocked = yes\n"
    "[stat kills]\nvalue = 4\n[stat accuracy]\nvalue = 60\n"
    "[leaderboard Scores]\nentry = 7 1750 seven\n[leaderboard Other]\nentry = 7 20\n"
    "[file keep.dat]\ncontent = edited\n";

TEST_F(StoredStateTest, OnlyWhatTheGameStoredIsKeptOverTheProfileOfEachRun) {
  start(kProfile);
  set_up_all();
  runner.call("railMarkAchieved", "A");
  runner.call("railMarkAchieved", "GONE");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", 9);
  runner.call("railUpdateStats");
  runner.call("railSetLeaderboardEntryBest", "Scores", 1234, "mine");
  EXPECT_EQ(runner.call("railStorageWrite", "new.dat", "written", 7), 7.0);
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{1, 1, 1}));

  next_run(kEditedProfile);
  set_up_all();
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);  // stored
  EXPECT_EQ(runner.call("railHasAchieved", "B"), 1.0);  // the profile's, as edited
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 9.0);
  EXPECT_EQ(runner.call("railGetStatValue", "accuracy"), 60.0);
  EXPECT_EQ(board("Scores"), (Ranking{{"7", "1750.0"}, {"42", "1234.0"}}));
  EXPECT_EQ(board("Other"), (Ranking{{"7", "20.0"}}));
  EXPECT_EQ(runner.call_text("railStorageRead", "keep.dat"), "edited");
  EXPECT_EQ(runner.call_text("railStorageRead", "new.dat"), "written");
  // A store of this run keeps what was stored for the achievement the
  // profile no longer holds.
  runner.call("railMarkAchieved", "B");
  runner.call("railSyncAchievement");
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{1}));

  next_run(kProfile);
  set_up_all();
  EXPECT_EQ(runner.call("railHasAchieved", "GONE"), 1.0);
  EXPECT_EQ(runner.call("railHasAchieved", "B"), 1.0);
  EXPECT_EQ(board("Scores"), (Ranking{{"7", "1500.0"}, {"42", "1234.0"}, {"8", "900.0"}}));
}

TEST_F(StoredStateTest, OddValuesReadBackExactlyAmongOtherStores) {
  const char profile_text[] =
      "[player]\nid = 42\n[achievement A]\n[stat kills]\n[stat ratio]\n[stat big]\n[stat tiny]\n"
      "[leaderboard Scores]\nentry = 7 100\n[leaderboard Odd]\n";
  const std::string odd_text = "caf\xE9 \x01\x7F\"\\ \xC3\xA9 \xF0\x9F\x98\x80 \xED\xA0\x80";
  const double big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  start(profile_text);
  for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards", "railInitStorage"})
    runner.call(setup);
  for (const char* board : {"Scores", "Odd"}) runner.call("railLoadLeaderboard", board);
  after(100);
  runner.call("railMarkAchieved", "A");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", std::nan(""));
  runner.call("railSetStatValue", "ratio", -std::numeric_limits<double>::infinity());
  runner.call("railSetStatValue", "big", big);
  runner.call("railSetStatValue", "tiny", -tiny);
  runner.call("railUpdateStats");
  runner.call("railSetLeaderboardEntryRewrite", "Odd", std::nan(""), odd_text.c_str());
  runner.call("railSetLeaderboardEntryRewrite", "Scores", -0.0, "caf\xE9");
  EXPECT_EQ(runner.call("railStorageWrite", "bytes.dat", odd_text.c_str(), static_cast<double>(odd_text.size())),
            static_cast<double>(odd_text.size()));
  EXPECT_EQ(runner.call("railStorageWrite", "caf\xE9.dat", "named", 5), 5.0);
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{1, 1, 1, 1}));
  // What the game sees of its scores in this run; the next shows the same.
  const auto downloads = [&] {
    runner.call("railLoadLeaderboardRange", "Odd", 1, 10, 0);
    runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0);
    after(100);
    return runner.call_text("railGetLeaderboardData", "Odd") + runner.call_text("railGetLeaderboardData", "Scores");
  };
  const std::string scores = downloads();
  EXPECT_NE(scores.find("\"value\":null"), std::string::npos) << scores;
  EXPECT_NE(scores.find("\"value\":-0.0"), std::string::npos) << scores;

  next_run(profile_text);
  for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards", "railInitStorage"})
    runner.call(setup);
  for (const char* board : {"Scores", "Odd"}) runner.call("railLoadLeaderboard", board);
  after(100);
  EXPECT_TRUE(runner.take_debug_lines().empty());
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);
  EXPECT_TRUE(std::isnan(runner.call("railGetStatValue", "kills")));
  EXPECT_EQ(runner.call("railGetStatValue", "ratio"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(runner.call("railGetStatValue", "big"), big);
  const double back = runner.call("railGetStatValue", "tiny");
  EXPECT_EQ(back, -tiny);
  EXPECT_TRUE(std::signbit(back));
  EXPECT_EQ(runner.call_text("railStorageRead", "bytes.dat"), odd_text);
  EXPECT_EQ(runner.call_text("railStorageRead", "caf\xE9.dat"), "named");
  EXPECT_EQ(downloads(), scores);
}

TEST_F(StoredStateTest, AStoreThatCannotBeKeptIsAnsweredAsFailedWithALine) {
  // The state folder is a file: nothing can be written into it.
  platform::create_folders(L"dev-test");
  write(state_folder, "not a folder");
  start("[player]\nid = 42\n[achievement A]\n[stat kills]\n[leaderboard Scores]\n[file old.dat]\ncontent = old\n");
  set_up_all();
  runner.take_debug_lines();
  runner.call("railMarkAchieved", "A");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", 9);
  runner.call("railUpdateStats");
  runner.call("railSetLeaderboardEntryBest", "Scores", 1234, "");
  const auto answers = after(100);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].to_json(), "{\"id\":7,\"msgType\":2002,\"msgValue\":0}");
  EXPECT_EQ(answers[1].to_json(), "{\"id\":7,\"msgType\":3002,\"msgValue\":0}");
  EXPECT_EQ(answers[2].to_json(), "{\"id\":7,\"msgType\":4002,\"msgValue\":0}");
  EXPECT_EQ(runner.call("railStorageWrite", "new.dat", "data", 4), -1.0);
  EXPECT_EQ(runner.call("railStorageDelete", "old.dat"), 0.0);
  const auto lines = runner.take_debug_lines();
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines_with(lines, "not kept").size(), 5u);
  // Nothing the game was told was not kept shows as kept.
  EXPECT_EQ(board("Scores"), Ranking{});
  EXPECT_EQ(runner.call_text("railStorageRead", "new.dat"), "");
  EXPECT_EQ(runner.call_text("railStorageRead", "old.dat"), "old");
}

TEST_F(StoredStateTest, AStateThatCannotBeReadIsNeverOverwrittenInThatRun) {
  const std::vector<fs::path> files = store_one_of_each("", "kept");
  ASSERT_FALSE(files.empty());
  std::vector<std::string> before;
  for (const fs::path& f : files) before.push_back(read(f));

  restart_game();
#if defined(_WIN32)
  // Another program holds each file open and shares it with nobody.
  std::vector<HANDLE> held;
  for (const fs::path& f : files) {
    held.push_back(CreateFileW(f.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
  }
#else
  // No program can lock a file against reading here: each is a folder for
  // a while, which cannot be read either.
  for (const fs::path& f : files) {
    fs::rename(f, f.string() + ".away");
    fs::create_directory(f);
  }
#endif
  start(kStoreProfile);
  set_up_all();
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 0.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "save.dat"), "");
  runner.call("railMarkAchieved", "A");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", 4);
  runner.call("railUpdateStats");
  runner.call("railSetLeaderboardEntryRewrite", "Scores", 5, "");
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(runner.call("railStorageWrite", "save.dat", "lost", 4), -1.0);
  const auto lines = runner.take_debug_lines();
  EXPECT_FALSE(lines_with(lines, "cannot be read").empty());
  EXPECT_TRUE(lines_with(lines, "set aside").empty());
  runner.call("railFinalize");
#if defined(_WIN32)
  for (HANDLE h : held) CloseHandle(h);
#else
  for (const fs::path& f : files) {
    fs::remove(f);
    fs::rename(f.string() + ".away", f);
  }
#endif
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(read(files[i]), before[i]) << files[i];

  next_run(kStoreProfile);
  set_up_all();
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 9.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "save.dat"), "kept");
  EXPECT_EQ(board("Scores"), (Ranking{{"42", "1234.0"}, {"7", "100.0"}}));
}

TEST_F(StoredStateTest, ACutStateIsSetAsideAndNoEarlierCopyIsOverwritten) {
  const std::vector<fs::path> files = store_one_of_each("a score", "the whole save");
  ASSERT_FALSE(files.empty());
  std::vector<std::string> whole;
  for (const fs::path& f : files) whole.push_back(read(f));

  for (std::size_t i = 0; i < files.size(); ++i) {
    std::vector<std::string> cuts;
    for (int eighth = 1; eighth <= 7; ++eighth) cuts.push_back(whole[i].substr(0, whole[i].size() * eighth / 8));
    cuts.push_back(whole[i].substr(0, whole[i].size() - 1));
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      SCOPED_TRACE(files[i].string() + " cut to " + std::to_string(cuts[k].size()) + " bytes");
      for (std::size_t j = 0; j < files.size(); ++j) write(files[j], j == i ? cuts[k] : whole[j]);
      restart_game();
      start(kStoreProfile);
      set_up_all();
      // Each value is what was stored, or the profile's: never another.
      const double a = runner.call("railHasAchieved", "A");
      const double kills = runner.call("railGetStatValue", "kills");
      const std::string save = runner.call_text("railStorageRead", "save.dat");
      const Ranking scores = board("Scores");
      EXPECT_TRUE(a == 1.0 || a == 0.0);
      EXPECT_TRUE(kills == 9.0 || kills == 3.0) << kills;
      EXPECT_TRUE(save == "the whole save" || save.empty()) << save;
      EXPECT_TRUE(scores == (Ranking{{"42", "1234.0"}, {"7", "100.0"}}) || scores == (Ranking{{"7", "100.0"}}));
      // Set aside under a name of its own, and said so.
      const std::string aside = files[i].string() + ".corrupt" + (k == 0 ? "" : "-" + std::to_string(k + 1));
      const auto lines = lines_with(runner.take_debug_lines(), "set aside as ");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(fs::path(aside).filename().string()), std::string::npos) << lines[0];
      EXPECT_EQ(read(aside), cuts[k]);
    }
  }
}

TEST_F(StoredStateTest, APartChangedByHandIsSetAsideAndCostsOnlyThatPart) {
  start(kStoreProfile);
  set_up_all();
  runner.call("railMarkAchieved", "A");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", 9);
  runner.call("railUpdateStats");
  after(100);
  const fs::path stats = state_folder + "/player-42/stats.ini";
  std::string edited = read(stats);
  ASSERT_NE(edited.find("value = 9\n"), std::string::npos) << edited;
  edited.replace(edited.find("value = 9\n"), 10, "value = 8\n");
  write(stats, edited);

  next_run(kStoreProfile);
  set_up_all();
  const auto lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("KestraneDev: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("stats.ini: its checksum does not match"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("set aside as "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("stats.ini.corrupt, and the game starts from the profile"), std::string::npos) << lines[0];
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);
  EXPECT_EQ(read(stats.string() + ".corrupt"), edited);
}

TEST_F(StoredStateTest, ATemporaryFileLeftByAStoppedProcessDoesNotStopAStore) {
  // What a process of the same number that stopped while storing left.
  fs::create_directories(state_folder + "/player-42");
  write(state_folder + "/player-42/stats.ini.tmp-" + std::to_string(platform::process_id()) + "-1", "[stat kil");
  start(kStoreProfile);
  runner.call("railInitStats");
  after(100);
  runner.call("railSetStatValue", "kills", 9);
  runner.call("railUpdateStats");
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{1}));
  EXPECT_TRUE(runner.take_debug_lines().empty());

  next_run(kStoreProfile);
  runner.call("railInitStats");
  after(100);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 9.0);
}

// The state.ini of Kestrane 0.1.0 is not read, and left as it is, but said
// once, so that what it held does not vanish without a word.
TEST_F(StoredStateTest, AnEarlierStateFileIsLeftAsItIsAndSaidOnce) {
  fs::create_directories(state_folder);
  write(state_folder + "/state.ini", "[stat kills]\nvalue = 99\ncount = 1\n");
  start(kStoreProfile);
  runner.call("railInitStats");
  after(100);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
  EXPECT_EQ(lines_with(runner.take_debug_lines(), "state.ini: what an earlier Kestrane stored in it is not read").size(),
            1u);
  EXPECT_EQ(read(state_folder + "/state.ini"), "[stat kills]\nvalue = 99\ncount = 1\n");
}

// Past 64 MB a profile or a file of the state is refused with a line, and
// the state file is left as it is.
TEST_F(StoredStateTest, AProfileOrStateFilePastItsSizeIsRefusedWithALine) {
  const std::string past(std::size_t{64} << 20, ';');
  EXPECT_EQ(use("[player]\nid = 42\n" + past + "\n", "huge"), 0.0);
  auto lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("huge.ini: larger than 64 MB"), std::string::npos) << lines[0];

  start(kStoreProfile);
  runner.call("railInitStats");
  after(100);
  runner.call("railSetStatValue", "kills", 9);
  runner.call("railUpdateStats");
  after(100);
  const fs::path stats = state_folder + "/player-42/stats.ini";
  write(stats, read(stats) + past);
  next_run(kStoreProfile);
  runner.call("railInitStats");
  after(100);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
  runner.call("railSetStatValue", "kills", 4);
  runner.call("railUpdateStats");
  EXPECT_EQ(msg_values(after(100)), (std::vector<double>{0}));
  lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("stats.ini: larger than 64 MB, not read"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("railUpdateStats: not kept"), std::string::npos) << lines[1];
  EXPECT_GT(fs::file_size(stats), past.size());
}

// Two instances of the game at once, each its own player, on one state
// folder: this process, and another one (the scenario runner) that plays
// the other player while this one goes on.
TEST_F(StoredStateTest, TwoInstancesOfTwoPlayersSeeEachOthersScores) {
  const std::string scores = "[leaderboard Scores]\nentry = 7 100\n";
  start("[player]\nid = 42\n" + scores);
  runner.call("railInitLeaderboards");
  runner.call("railLoadLeaderboard", "Scores");
  after(100);
  runner.call("railSetLeaderboardEntryBest", "Scores", 300, "mine");
  after(100);

  profile("[player]\nid = 43\n" + scores, "other");
  write("dev-test/other.scn",
        "model manual_clock 1\nmodel state_folder \"" + state_folder +
            "\"\n"
            "railUseDevBackend(\"dev-test/other.ini\")\nrailInitialize(\"2000123\", 7)\nrailInitLeaderboards()\n"
            "railLoadLeaderboard(\"Scores\")\nwait 100\nfire\n"
            "railSetLeaderboardEntryBest(\"Scores\", 500, \"theirs\")\nwait 100\nfire\n"
            "railLoadLeaderboardRange(\"Scores\", 1, 10, 0)\nwait 100\nfire\nrailGetLeaderboardData(\"Scores\")\n"
            "railFinalize()\n");
#if defined(_WIN32)
  const char command[] = "kestrane_scenario.exe dev-test\\other.scn > dev-test\\other.out 2>&1";
#else
  const char command[] = "./kestrane_scenario dev-test/other.scn > dev-test/other.out 2>&1";
#endif
  ASSERT_EQ(std::system(command), 0) << read("dev-test/other.out");
  // The other instance saw this one's score, and this one sees the other's.
  EXPECT_NE(read("dev-test/other.out")
                .find("{\\\"extra_info\\\":\\\"mine\\\",\\\"player_id\\\":\\\"42\\\",\\\"rank\\\":2,"),
            std::string::npos)
      << read("dev-test/other.out");
  EXPECT_EQ(board("Scores"), (Ranking{{"43", "500.0"}, {"42", "300.0"}, {"7", "100.0"}}));
}

}  // namespace
