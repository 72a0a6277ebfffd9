// railUseDevBackend and the profile it is given: a profile with a bad line
// is refused with one log line naming the file, the line and the problem,
// and Kestrane goes on as without the call.
#include <string>
#include <utility>
#include <vector>

#include "tests/dev_backend/dev_backend_fixture.h"

namespace {

using ProfileTest = DevBackendTest;

struct BadProfile {
  const char* text;
  int line;  // 0: the file as a whole
  const char* problem;
};

const BadProfile kBadProfiles[] = {
    {"[backend]\nlatncy = 5\n", 2, "unknown key \"latncy\" in [backend] (known: latency, state, state_folder)"},
    {"[backend]\nlatency = fast\n", 2, "latency: \"fast\" is not a whole number from 0 to 600000"},
    {"[backend]\nlatency = 600001\n", 2, "latency: \"600001\" is not a whole number from 0 to 600000"},
    {"[backend]\nstate = later\n", 2, "state: \"later\" is not keep or fresh"},
    {"[backend]\n\n[backend]\n", 3, "duplicate section [backend] (first at line 1)"},
    {"[leaderboard Scores]\n; the same again\n[leaderboard Scores]\n", 3, "duplicate leaderboard \"Scores\" (first at line 1)"},
    {"[player]\nname = Wren\nname = Ash\n", 3, "duplicate key \"name\" in [player] (first at line 2)"},
    {"[acheivement FIRST_WIN]\n", 1, "unknown section [acheivement]"},
    {"[leaderboard]\n", 1, "[leaderboard] needs a name, as in [leaderboard Scores]"},
    {"[player 7]\n", 1, "[player] takes no name"},
    {"[player\n", 1, "a section line ends with ]"},
    {"[player]\njust some words\n", 2, "expected \"key = value\", a [section] line or a comment"},
    {"name = Wren\n", 1, "\"name\" comes before any [section]"},
    {"[player]\nid = -4\n", 2, "id: \"-4\" is not an id"},
    {"[player]\nlogged_in = maybe\n", 2, "logged_in: \"maybe\" is not yes or no"},
    {"[stat kills]\nvalue = 1O\n", 2, "value: \"1O\" is not a number"},
    {"[user Ash]\n", 1, "[user Ash]: \"Ash\" is not an id"},
    {"[player]\nid = 5\n[user 5]\n", 3, "user 5 is the player: the player is described in [player] (line 1)"},
    {"[user 7]\nachieved = FIRST_WIN\n", 2, "achieved: \"FIRST_WIN\" is no [achievement] of the profile"},
    {"[user 7]\nachieved = A,,B\n", 2, "achieved: expected achievement names separated by commas"},
    {"[user 7]\nbogus = 1\n", 2, "unknown key \"bogus\" in [user] (known: name, level, avatar, friend, achieved, stat.NAME)"},
    // A name again in its kind: the first such line of any kind, with the
    // name's first line (names may share their first bytes, or be the same
    // in another kind).
    {"[achievement A]\n[stat A]\n[file A]\n[achievement A]\n", 4, "duplicate achievement \"A\" (first at line 1)"},
    {"[stat kills_total_b]\n[stat kills_total_a]\n[stat kills_total]\n[stat kills_total_a]\n[stat kills_total_a]\n", 4,
     "duplicate stat \"kills_total_a\" (first at line 2)"},
    {"[achievement a]\n[file s]\n[file s]\n[achievement a]\n", 3, "duplicate file \"s\" (first at line 2)"},
    {"[leaderboard Scores]\nentry = 7\n", 2, "entry: expected PLAYER SCORE [EXTRA INFO]"},
    {"[leaderboard Scores]\nentry = 7 10\nentry = 7 20\n", 3, "entry: player 7 has an entry already (line 2)"},
    {"[leaderboard Scores]\nsort = best\n", 2, "sort: \"best\" is not descending (highest score first) or ascending"},
    {"[file save.dat]\ncontent = \"level=3\n", 2, "the text starting at column 11 has no closing quote"},
    {"[file save.dat]\ncontent = \"a\\qb\"\n", 2, "unknown escape \\q in a text"},
    {"[file \"save.dat\" x]\n", 1, "nothing may follow the quoted name of a section"},
    {"[faults]\nfail = railStoragWrite\n", 2, "fail: \"railStoragWrite\" is not an export whose call can fail"},
    {"[faults]\nfail = railStorageWrite 0\n", 2, "fail: \"0\" is not a call number"},
    {"[faults]\nnever_answer = railStorageWrite\n", 2,
     "never_answer: \"railStorageWrite\" is not an export whose answer can be held back"},
    {"[faults]\noffline_after = soon\n", 2, "offline_after: \"soon\" is not a number of seconds"},
    // Numbers as the docs write them, within the range of a double.
    {"[stat kills]\nvalue = 1e309\n", 2, "value: \"1e309\" is not a number"},
    {"[stat kills]\nvalue = -1e-400\n", 2, "value: \"-1e-400\" is not a number"},
    {"[stat kills]\nvalue = inf\n", 2, "value: \"inf\" is not a number"},
    {"[stat kills]\nvalue = 0x10\n", 2, "value: \"0x10\" is not a number"},
    {"[achievement A]\nglobal_percent = nan\n", 2, "global_percent: \"nan\" is not a number"},
    // A zero byte would end the text there.
    {"[file save.dat]\ncontent = \"a\\x00b\"\n", 2, "content: a text may not hold \\x00"},
    {"[player]\nname = \"\\x00\"\n", 2, "name: a text may not hold \\x00"},
    {"[file \"a\\x00\"]\n", 1, "a name may not hold \\x00"},
    // Lines count the same with CRLF, after a byte-order mark.
    {"\xEF\xBB\xBF; a profile\r\n[player]\r\nname = \xFF\r\n", 3, "not UTF-8 text"},
    {"[player]\nname = caf\xC3\xA9\n[game]\npath = \xC3\x28\n", 4, "not UTF-8 text"},
};

TEST_F(ProfileTest, ABadProfileIsRefusedWithItsFileLineAndProblem) {
  for (const BadProfile& bad : kBadProfiles) {
    SCOPED_TRACE(bad.text);
    EXPECT_EQ(use(bad.text), 0.0);
    const std::vector<std::string> lines = runner.take_debug_lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string where = "][4][dev_backend] railUseDevBackend refused: " + full_path("dev-test/profile.ini") + ":" +
                              std::to_string(bad.line) + ": ";
    const std::size_t at = lines[0].find(where);
    ASSERT_NE(at, std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].compare(at + where.size(), std::string(bad.problem).size(), bad.problem), 0) << lines[0];
    EXPECT_EQ(sim_backend_mode(), 1) << "the stand-in took a bad profile";
  }
  // railInitialize then finds rail_api.dll as without the calls: here the
  // scripted stand-in, whose answers are not the model's.
  sim_answer_u64("PlayerService.GetRailID", 99);
  ASSERT_EQ(init(), 1.0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "99");
}

TEST_F(ProfileTest, AProfileThatIsNotThereIsRefused) {
  EXPECT_EQ(runner.call("railUseDevBackend", "dev-test/missing.ini"), 0.0);
  const std::vector<std::string> lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("refused: " + full_path("dev-test/missing.ini") + ": there is no such file\n"), std::string::npos)
      << lines[0];
  // An absolute path is taken as it stands.
  const std::string absolute = full_path(profile("[player]\nid = 31\n", "absolute"));
  EXPECT_EQ(runner.call("railUseDevBackend", absolute.c_str()), 1.0);
  ASSERT_EQ(init(), 1.0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "31");
}

// Once railInitialize has loaded rail_api.dll it stays loaded (Kestrane never
// unloads an SDK): the development SDK cannot take its place, in that session
// or after railFinalize.
TEST_F(ProfileTest, ACallOnceRailInitializeLoadedRailApiDllIsRefused) {
  ASSERT_EQ(init(), 1.0);
  for (const bool finalized : {false, true}) {
    SCOPED_TRACE(finalized);
    if (finalized) runner.call("railFinalize");
    EXPECT_EQ(use("[player]\nid = 31\n"), 0.0);
    const std::vector<std::string> lines = runner.take_debug_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused: dev-test/profile.ini: rail_api.dll is loaded already (railInitialize loaded "
                            "it) and stays until the game ends: call railUseDevBackend before railInitialize\n"),
              std::string::npos)
        << lines[0];
  }
  EXPECT_EQ(sim_backend_mode(), 1);
  sim_answer_u64("PlayerService.GetRailID", 99);
  ASSERT_EQ(init(), 1.0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "99");
}

TEST_F(ProfileTest, ALaterProfileReplacesAnEarlierOneAndARefusedOneChangesNothing) {
  EXPECT_EQ(use("[player]\nid = 31\n", "first"), 1.0);
  EXPECT_EQ(use("[player]\nid = 32\n[bogus]\n", "refused"), 0.0);
  EXPECT_EQ(use("[player]\nid = 33\n", "second"), 1.0);
  EXPECT_EQ(use("[player]\nid = 34\nlogged_in = perhaps\n", "refused"), 0.0);
  ASSERT_EQ(init(), 1.0);
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "33");
}

// Names that share their first bytes, in no order, are each found as their own.
TEST_F(ProfileTest, NamesThatShareTheirFirstBytesAreEachTheirOwn) {
  start("[achievement WIN_GAMES_10]\nunlocked = yes\n[achievement WIN_GAMES_1]\n[achievement WIN_GAMES_100]\nunlocked = yes\n"
        "[achievement WIN]\n[stat distance_run_m]\nvalue = 3\n[stat distance_run]\nvalue = 2\n[stat distance]\nvalue = 1\n"
        "[file slot_2.sav]\ncontent = two\n[file slot_1.sav]\ncontent = one\n");
  runner.call("railInitAcheivements");
  runner.call("railInitStats");
  runner.call("railInitStorage");
  after(100);
  for (const auto& [name, unlocked] :
       std::vector<std::pair<const char*, double>>{{"WIN_GAMES_10", 1}, {"WIN_GAMES_1", 0}, {"WIN_GAMES_100", 1}, {"WIN", 0}}) {
    EXPECT_EQ(runner.call("railHasAchieved", name), unlocked) << name;
  }
  EXPECT_EQ(runner.call("railGetStatValue", "distance_run_m"), 3.0);
  EXPECT_EQ(runner.call("railGetStatValue", "distance_run"), 2.0);
  EXPECT_EQ(runner.call("railGetStatValue", "distance"), 1.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "slot_1.sav"), "one");
  EXPECT_EQ(runner.call_text("railStorageRead", "slot_2.sav"), "two");
}

// Room for a board's entries follows that board: many small boards in a
// large profile once took room for the rest of the profile each, more than a
// 32-bit game has.
TEST_F(ProfileTest, AProfileOfManySmallBoardsIsTaken) {
  std::string text = "[player]\nid = 42\n";
  for (int board = 0; board < 4000; ++board) {
    text += "[leaderboard B" + std::to_string(board) + "]\n";
    for (int i = 0; i < 20; ++i) text += "entry = " + std::to_string(1000 + i) + " " + std::to_string(i) + " round\n";
  }
  start(text);
  runner.call("railInitLeaderboards");
  runner.call("railLoadLeaderboard", "B3999");
  after(100);
  ASSERT_EQ(runner.call("railLoadLeaderboardRange", "B3999", 1, 100, 0), 1.0);
  after(100);
  const std::string json = runner.call_text("railGetLeaderboardData", "B3999");
  // The JSON lists the worst rank first.
  const std::string worst = "[{\"extra_info\":\"round\",\"player_id\":\"1000\",\"rank\":20,\"value\":0.0}";
  const std::string best = "{\"extra_info\":\"round\",\"player_id\":\"1019\",\"rank\":1,\"value\":19.0}]\n";
  EXPECT_EQ(json.compare(0, worst.size(), worst), 0) << json;
  EXPECT_TRUE(json.size() > best.size() && json.compare(json.size() - best.size(), best.size(), best) == 0) << json;
}

// Comments, quoted texts with escapes, quoted section names, spaces around
// keys and values, CRLF line ends.
TEST_F(ProfileTest, TextsAreReadAsWritten) {
  start("; the player\r\n# and a file\r\n[player]\r\n  id   =   31  \r\nname = \"  Wren \\\"the quick\\\"\\t\"\r\n"
        "[file \"save 1.dat\"]\r\ncontent = \"a\\nb\\x01c\"\r\n[file plain.txt]\r\ncontent = one; two # three\r\n");
  runner.call("railInitStorage");
  EXPECT_EQ(runner.call_text("railStorageRead", "save 1.dat"), "a\nb\x01" "c");
  EXPECT_EQ(runner.call_text("railStorageRead", "plain.txt"), "one; two # three");
  runner.call("railGetUserInfo", "31");
  const auto answer = after(100);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].text("userName"), "  Wren \"the quick\"\t");
}

}  // namespace
