// The platform model as a game meets it through Kestrane: answers after the
// profile's latency, the faults the profile asks for, what persists between
// runs, leaderboards, other players, platform facts and the word filter.
#include <string>
#include <utility>
#include <vector>

#include "tests/dev_backend/dev_backend_fixture.h"

namespace {

using ModelTest = DevBackendTest;

// (player_id, rank) of each entry of railGetLeaderboardData's JSON, best rank
// first (the JSON lists the entries the other way round).
std::vector<std::pair<std::string, int>> ranking(const std::string& json) {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t at = json.find("\"player_id\":\""); at != std::string::npos;
       at = json.find("\"player_id\":\"", at + 1)) {
    const std::size_t id = at + 13;
    const std::size_t rank = json.find("\"rank\":", id) + 7;
    out.emplace_back(json.substr(id, json.find('"', id) - id), std::stoi(json.substr(rank)));
  }
  return {out.rbegin(), out.rend()};
}

std::vector<double> msg_types(const std::vector<host::AsyncEvent>& events) {
  std::vector<double> out;
  for (const auto& e : events) out.push_back(e.number("msgType"));
  return out;
}

TEST_F(ModelTest, AnAnswerComesOnTheFirstFireAfterTheLatencyNeverInsideTheCall) {
  struct Case {
    const char* backend;
    std::uint32_t latency;
  };
  bool first = true;
  for (const Case& c : {Case{"", 100}, Case{"[backend]\nlatency = 250\n", 250}, Case{"[backend]\nlatency = 0\n", 0}}) {
    SCOPED_TRACE(c.latency);
    const std::string text = std::string(c.backend) + "[platform]\nplayers_online = 1234\nplayers_offline = 56789\n";
    if (first) {
      start(text);
    } else {
      next_run(text);
    }
    first = false;
    runner.call("railInitStats");  // loads the player's and the global statistics
    EXPECT_EQ(runner.call("railGetPlayersOnline"), 1.0);
    EXPECT_TRUE(events().empty()) << "posted inside the call";
    if (c.latency > 0) {
      EXPECT_TRUE(after(0).empty());
      EXPECT_TRUE(after(c.latency - 1).empty());
    }
    const auto answers = after(c.latency > 0 ? 1 : 0);
    EXPECT_EQ(msg_types(answers), (std::vector<double>{3001, 3003, 3004}));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].to_json(), "{\"id\":7,\"msgType\":3004,\"msgValue\":1,\"online\":1234,\"offline\":56789}");
    EXPECT_TRUE(after(10000).empty()) << "answered twice";
  }
}

TEST_F(ModelTest, RailInitializeFailsOrAsksForARestartAsTheProfileSays) {
  struct Case {
    const char* profile;
    double result;
  };
  bool first = true;
  for (const Case& c : {Case{"[faults]\nfail = railInitialize\n", -2}, Case{"[faults]\nrestart = yes\n", -3},
                        // started for another game than the profile's
                        Case{"[game]\nid = 2000999\n", -3}, Case{"[game]\nid = 2000123\n", 1}}) {
    SCOPED_TRACE(c.profile);
    if (!first) restart_game();
    first = false;
    ASSERT_EQ(use(c.profile), 1.0);
    EXPECT_EQ(init("2000123"), c.result);
  }
}

TEST_F(ModelTest, AFailShowsAsTheFailureOfItsExport) {
  start(
      "[player]\nid = 42\n[leaderboard Scores]\n[file save.dat]\ncontent = old\n[stat kills]\nvalue = 3\n"
      "[faults]\nfail = railStorageWrite\nfail = railSetLeaderboardEntryBest 2\nfail = railUpdateStats\n"
      "fail = railGetUserInfo\nfail = railShowFriends\nfail = railCheckBadWords\n[word_filter]\nwords = noob\n");
  for (const char* setup : {"railInitStats", "railInitLeaderboards", "railInitStorage"}) runner.call(setup);
  runner.call("railLoadLeaderboard", "Scores");
  after(100);

  EXPECT_EQ(runner.call("railStorageWrite", "save.dat", "new", 3), -1.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "save.dat"), "old");
  EXPECT_EQ(runner.call("railShowFriends"), 0.0);
  // The word filter's two exports make one SDK call: a fault of one fails both.
  EXPECT_EQ(runner.call_text("railFilterBadWords", "a noob"), "");
  EXPECT_EQ(runner.call("railCheckBadWords", "a noob"), 0.0);

  EXPECT_EQ(runner.call("railUpdateStats"), 1.0);
  EXPECT_EQ(runner.call("railGetUserInfo", "42"), 1.0);
  auto answers = after(100);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].to_json(), "{\"id\":7,\"msgType\":3002,\"msgValue\":0}");
  EXPECT_EQ(answers[1].number("msgValue"), 0.0);
  EXPECT_EQ(answers[1].text("userId"), "42");

  // Only the second upload fails; the third is kept.
  for (double score : {10.0, 20.0, 30.0}) {
    EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", score, ""), 1.0);
    answers = after(100);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].number("msgValue"), score == 20.0 ? 0.0 : 1.0) << score;
  }
  runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0);
  after(100);
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"),
            "[{\"extra_info\":\"\",\"player_id\":\"42\",\"rank\":1,\"value\":30.0}]\n");
}

TEST_F(ModelTest, AnAnswerHeldBackNeverComes) {
  start("[leaderboard Scores]\n[faults]\nnever_answer = railGetUserInfo\nnever_answer = railLoadLeaderboard 2\n");
  runner.call("railInitLeaderboards");
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), 1.0);
  EXPECT_TRUE(after(60000).empty());
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(runner.call("railLoadLeaderboard", "Scores"), 1.0);
    EXPECT_EQ(after(1000).size(), call == 2 ? 0u : 1u) << "call " << call;
  }
}

TEST_F(ModelTest, OfflineEveryRequestFailsAndThePlatformSaysSo) {
  start("[player]\nid = 42\n[faults]\noffline_after = 30\n");
  runner.call("railInitStats");
  EXPECT_EQ(runner.call("railGetPlayersOnline"), 1.0);
  EXPECT_EQ(msg_types(after(29950)), (std::vector<double>{3001, 3003, 3004}));
  // Asked just before, answered just after the platform went offline.
  runner.call("railGetPlayersOnline");
  EXPECT_TRUE(after(49).empty());
  const auto offline = after(100);
  ASSERT_EQ(offline.size(), 2u);
  EXPECT_EQ(offline[0].to_json(), "{\"id\":7,\"msgType\":1000,\"msgValue\":2}");
  EXPECT_EQ(offline[1].to_json(), "{\"id\":7,\"msgType\":3004,\"msgValue\":0,\"online\":0,\"offline\":0}");
  // A failed request for users posts nothing at all.
  EXPECT_EQ(runner.call("railGetUserInfo", "42"), 1.0);
  EXPECT_EQ(runner.call("railShowFriends"), 0.0);
  EXPECT_TRUE(after(1000).empty());

  // A player who is not logged in plays offline from the start.
  next_run("[player]\nlogged_in = no\n");
  EXPECT_EQ(runner.call("railPlayerLoggedIn"), 0.0);
  runner.call("railInitStats");
  const auto loads = after(100);
  EXPECT_EQ(msg_types(loads), (std::vector<double>{3001, 3003}));
  for (const auto& e : loads) EXPECT_EQ(e.number("msgValue"), 0.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), -1.0);
}

const char kStoredProfile[] =
    "[player]\nid = 42\n[achievement A]\n[achievement B]\n[stat kills]\nvalue = 3\n"
    "[leaderboard Scores]\nentry = 7 100 seven\n[file keep.dat]\ncontent = from the profile\n"
    "[file drop.dat]\ncontent = to delete\n";

void set_everything_up(host::Runner& runner) {
  for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards", "railInitStorage"})
    runner.call(setup);
  runner.call("railLoadLeaderboard", "Scores");
}

TEST_F(ModelTest, WhatTheGameStoredIsThereInTheNextRun) {
  start(kStoredProfile);
  set_everything_up(runner);
  after(100);
  runner.call("railMarkAchieved", "A");
  runner.call("railSyncAchievement");
  runner.call("railSetStatValue", "kills", 7);
  runner.call("railUpdateStats");
  runner.call("railSetLeaderboardEntryBest", "Scores", 150, "mine");
  EXPECT_EQ(runner.call("railStorageWrite", "new.dat", "written", 7), 7.0);
  EXPECT_EQ(runner.call("railStorageDelete", "drop.dat"), 1.0);
  EXPECT_EQ(msg_types(after(100)), (std::vector<double>{2002, 3002, 4002}));
  // Changed but not stored: gone with the run.
  runner.call("railMarkAchieved", "B");
  runner.call("railSetStatAverage", "kills", 100);

  next_run(kStoredProfile);
  set_everything_up(runner);
  after(100);
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);
  EXPECT_EQ(runner.call("railHasAchieved", "B"), 0.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 7.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "new.dat"), "written");
  EXPECT_EQ(runner.call_text("railStorageRead", "drop.dat"), "");
  EXPECT_EQ(runner.call_text("railStorageRead", "keep.dat"), "from the profile");
  runner.call("railLoadLeaderboardRange", "Scores", 1, 10, 0);
  after(100);
  EXPECT_EQ(ranking(runner.call_text("railGetLeaderboardData", "Scores")),
            (std::vector<std::pair<std::string, int>>{{"42", 1}, {"7", 2}}));

  // state = fresh: the run starts from the profile, and what it stores is
  // its own alone: the state folder is neither read nor written.
  next_run(std::string(kStoredProfile) + "[backend]\nstate = fresh\n");
  set_everything_up(runner);
  after(100);
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 0.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "drop.dat"), "to delete");
  runner.call("railMarkAchieved", "B");
  runner.call("railSyncAchievement");
  EXPECT_EQ(runner.call("railStorageWrite", "fresh.dat", "this run", 8), 8.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "fresh.dat"), "this run");
  EXPECT_EQ(after(100)[0].number("msgValue"), 1.0);

  next_run(kStoredProfile);
  set_everything_up(runner);
  after(100);
  EXPECT_EQ(runner.call("railHasAchieved", "A"), 1.0);
  EXPECT_EQ(runner.call("railHasAchieved", "B"), 0.0);
  EXPECT_EQ(runner.call_text("railStorageRead", "fresh.dat"), "");
}

TEST_F(ModelTest, LeaderboardsRankKeepTheBestOrRewriteAndAnswerTheRangeAsked) {
  start(
      "[player]\nid = 42\n[user 7]\nfriend = yes\n[user 8]\n"
      "[leaderboard Scores]\nentry = 7 300 seven\nentry = 8 200\nentry = 9 100\nentry = 42 150 mine\n"
      "[leaderboard Laps]\nsort = ascending\nentry = 8 61.5\n");
  runner.call("railInitLeaderboards");
  for (const char* name : {"Scores", "Laps", "Scorez"}) runner.call("railLoadLeaderboard", name);
  const auto loaded = after(100);
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[2].to_json(), "{\"id\":7,\"msgType\":4001,\"msgValue\":1,\"exists\":0,\"name\":\"Scorez\"}");
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scorez", 1, ""), -2.0);  // a typo shows

  using Ranking = std::vector<std::pair<std::string, int>>;
  const auto download = [&](const char* board, const char* how, double start, double end, double scope) {
    EXPECT_EQ(runner.call(how, board, start, end, scope), 1.0);
    after(100);
    return ranking(runner.call_text("railGetLeaderboardData", board));
  };
  const auto upload = [&](const char* how, const char* board, double score) {
    EXPECT_EQ(runner.call(how, board, score, ""), 1.0);
    EXPECT_EQ(after(100).size(), 1u);
  };
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRange", 1, 10, 0), (Ranking{{"7", 1}, {"8", 2}, {"42", 3}, {"9", 4}}));
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRange", 2, 3, 0), (Ranking{{"8", 2}, {"42", 3}}));
  upload("railSetLeaderboardEntryBest", "Scores", 120);  // not better: kept as it was
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRangePlayer", -1, 1, 0), (Ranking{{"8", 2}, {"42", 3}, {"9", 4}}));
  upload("railSetLeaderboardEntryBest", "Scores", 250);
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRangePlayer", -1, 1, 0), (Ranking{{"7", 1}, {"42", 2}, {"8", 3}}));
  upload("railSetLeaderboardEntryRewrite", "Scores", 50);  // rewritten, worse as it is
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRange", 3, 10, 0), (Ranking{{"9", 3}, {"42", 4}}));
  // Any other scope: the player and the friends, with their ranks.
  EXPECT_EQ(download("Scores", "railLoadLeaderboardRange", 1, 10, 1), (Ranking{{"7", 1}, {"42", 4}}));
  // Lowest first.
  upload("railSetLeaderboardEntryBest", "Laps", 70);
  upload("railSetLeaderboardEntryBest", "Laps", 80);
  EXPECT_EQ(download("Laps", "railLoadLeaderboardRange", 1, 10, 0), (Ranking{{"8", 1}, {"42", 2}}));
  upload("railSetLeaderboardEntryBest", "Laps", 60);
  EXPECT_EQ(download("Laps", "railLoadLeaderboardRange", 1, 10, 0), (Ranking{{"42", 1}, {"8", 2}}));
}

// Each entry's extra info as the profile wrote it, on every board: plain,
// in quotes with escapes, none.
TEST_F(ModelTest, AProfileEntryAnswersItsOwnExtraInfo) {
  start(
      "[leaderboard Scores]\nentry = 7 300 seven of   nine  \nentry = 8 200 \"  two \\\"words\\\"\\t\"\n"
      "entry = 9 100\n[leaderboard Laps]\nentry = 8 61.5 caf\xC3\xA9\n");
  runner.call("railInitLeaderboards");
  for (const char* name : {"Scores", "Laps"}) {
    runner.call("railLoadLeaderboard", name);
    after(100);
    EXPECT_EQ(runner.call("railLoadLeaderboardRange", name, 1, 10, 0), 1.0);
    after(100);
  }
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Scores"),
            "[{\"extra_info\":\"\",\"player_id\":\"9\",\"rank\":3,\"value\":100.0},"
            "{\"extra_info\":\"  two \\\"words\\\"\\t\",\"player_id\":\"8\",\"rank\":2,\"value\":200.0},"
            "{\"extra_info\":\"seven of   nine\",\"player_id\":\"7\",\"rank\":1,\"value\":300.0}]\n");
  EXPECT_EQ(runner.call_text("railGetLeaderboardData", "Laps"),
            "[{\"extra_info\":\"caf\xC3\xA9\",\"player_id\":\"8\",\"rank\":1,\"value\":61.5}]\n");
}

TEST_F(ModelTest, OtherPlayersAreAnsweredFromTheProfile) {
  start(
      "[player]\nid = 42\nname = Wren\nlevel = 12\navatar = https://avatars.example/wren.png\n"
      "[user 7]\nname = Seven\nlevel = 30\nachieved = A\nstat.kills = 99\n[achievement A]\n[achievement B]\n"
      "[stat kills]\nvalue = 3\n");
  runner.call("railInitAcheivements");
  runner.call("railInitStats");
  after(100);
  for (const char* id : {"42", "7", "8"}) runner.call("railGetUserInfo", id);
  const auto users = after(100);
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0].to_json(),
            "{\"id\":7,\"msgType\":5000,\"msgValue\":1,\"userLevel\":12,\"userId\":\"42\",\"userName\":\"Wren\","
            "\"userAvatarURL\":\"https://avatars.example/wren.png\"}");
  EXPECT_EQ(users[1].text("userName"), "Seven");
  EXPECT_EQ(users[2].to_json(),
            "{\"id\":7,\"msgType\":5000,\"msgValue\":0,\"userLevel\":0,\"userId\":\"8\",\"userName\":\"\","
            "\"userAvatarURL\":\"\"}");

  for (const char* id : {"7", "8"}) {
    runner.call("railLoadOtherAchieveInfo", id);
    runner.call("railLoadOtherStatsInfo", id);
  }
  const auto loads = after(100);
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_EQ(loads[0].to_json(), "{\"id\":7,\"msgType\":2001,\"msgValue\":1,\"userId\":\"7\"}");
  EXPECT_EQ(loads[3].to_json(), "{\"id\":7,\"msgType\":3001,\"msgValue\":0,\"userId\":\"8\"}");
  EXPECT_EQ(runner.call("railHasOtherAchieved", "7", "A"), 1.0);
  EXPECT_EQ(runner.call("railHasOtherAchieved", "7", "B"), 0.0);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "7", "kills"), 99.0);
  EXPECT_EQ(runner.call("railGetOtherStatValue", "8", "kills"), -1.0);
  EXPECT_EQ(runner.call("railGetStatValue", "kills"), 3.0);
}

TEST_F(ModelTest, TheAverageIsTheMeanOfTheValuesFedSinceTheLastSet) {
  const char text[] = "[player]\nid = 42\n[stat accuracy]\nvalue = 75\n[stat huge]\n";
  start(text);
  runner.call("railInitStats");
  after(100);
  const auto feed = [&](const char* stat, double value) {
    EXPECT_EQ(runner.call("railSetStatAverage", stat, value), 1.0);
    return runner.call("railGetStatValue", stat);
  };
  // Before any value is fed, the profile's value is what is read; it is no sample.
  EXPECT_EQ(runner.call("railGetStatValue", "accuracy"), 75.0);
  EXPECT_EQ(feed("accuracy", 30), 30.0);
  EXPECT_EQ(feed("accuracy", 40), 35.0);
  // Nor is a value set: the average starts afresh after it.
  runner.call("railSetStatValue", "accuracy", 10);
  EXPECT_EQ(feed("accuracy", 20), 20.0);
  EXPECT_EQ(feed("accuracy", 40), 30.0);
  // Without overflow, near the ends of the range.
  EXPECT_EQ(feed("huge", 1e308), 1e308);
  EXPECT_EQ(feed("huge", 1e308), 1e308);
  EXPECT_DOUBLE_EQ(feed("huge", -1e308), 1e308 / 3);
  // The samples are stored with the value: the average goes on in the next run.
  runner.call("railUpdateStats");
  after(100);
  next_run(text);
  runner.call("railInitStats");
  after(100);
  EXPECT_EQ(runner.call("railGetStatValue", "accuracy"), 30.0);
  EXPECT_EQ(feed("accuracy", 60), 40.0);
}

TEST_F(ModelTest, AFaultOnTheNthCallCountsTheCallsOfTheExport) {
  start("[player]\nid = 42\n[leaderboard Scores]\n[faults]\nfail = railSetLeaderboardEntryBest 2\n");
  runner.call("railInitLeaderboards");
  // The first call, before the leaderboard is loaded, never reaches the platform.
  EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", 10, ""), -2.0);
  runner.call("railLoadLeaderboard", "Scores");
  after(100);
  for (double score : {20.0, 30.0}) {
    EXPECT_EQ(runner.call("railSetLeaderboardEntryBest", "Scores", score, ""), 1.0);
    const auto answers = after(100);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].number("msgValue"), score == 20.0 ? 0.0 : 1.0) << "call " << (score == 20.0 ? 2 : 3);
  }
}

TEST_F(ModelTest, EachMistakeIsSaidOnceInTheLogAndAnsweredAsBefore) {
  ASSERT_EQ(use("[game]\nid = 2000999\n"), 1.0);
  EXPECT_EQ(init("2000123"), -3.0);
  auto lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("2000123"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("2000999"), std::string::npos) << lines[0];

  next_run("[player]\nid = 42\n[achievement A]\n[stat kills]\n[leaderboard Scores]\n");
  for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards"}) runner.call(setup);
  after(100);
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(runner.call("railMarkAchieved", "NOPE"), 1.0);
    EXPECT_EQ(runner.call("railHasAchieved", "NOPE"), 0.0);
    EXPECT_EQ(runner.call("railSetStatValue", "nope", 1), 0.0);
    EXPECT_EQ(runner.call("railGetStatValue", "nope"), -1.0);
    EXPECT_EQ(runner.call("railLoadLeaderboard", "Scorez"), 1.0);
    after(100);
  }
  lines = runner.take_debug_lines();
  const std::vector<std::pair<const char*, const char*>> said = {{"railMarkAchieved", "\"NOPE\""},
                                                                 {"railHasAchieved", "\"NOPE\""},
                                                                 {"railSetStatValue", "\"nope\""},
                                                                 {"railGetStatValue", "\"nope\""},
                                                                 {"railLoadLeaderboard", "\"Scorez\""}};
  ASSERT_EQ(lines.size(), said.size());
  for (std::size_t i = 0; i < said.size(); ++i) {
    EXPECT_NE(lines[i].find(said[i].first), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(said[i].second), std::string::npos) << lines[i];
  }
}

TEST_F(ModelTest, PlatformFactsCountOnAndTheWordFilterStarsWhatItFinds) {
  start(
      "[platform]\ntype = 3\nserver_time = 1700000000\ncomputer_uptime = 3600\n"
      "[word_filter]\nwords = noob\nwords = idiot, b\xC3\xB6se\n");
  after(5000);
  EXPECT_EQ(runner.call("railGetGameLaunchTime"), 5.0);
  EXPECT_EQ(runner.call("railGetComputerLaunchTime"), 3605.0);
  EXPECT_EQ(runner.call("railGetServerTime"), 1700000005.0);
  EXPECT_EQ(runner.call("railGetPlatformType"), 3.0);
  EXPECT_EQ(runner.call_text("railFilterBadWords", "You NOOB, idiot, so b\xC3\xB6se!"), "You ****, *****, so ****!");
  EXPECT_EQ(runner.call("railCheckBadWords", "You NOOB, idiot, so b\xC3\xB6se!"), 3.0);
  EXPECT_EQ(runner.call("railCheckBadWords", "all fine"), 0.0);

  // The longest word that starts at a place, then on after it; words that
  // overlap it are not looked for inside it.
  next_run("[word_filter]\nwords = ab, abcd, bc, cde, aaab\n");
  struct Case {
    const char* text;
    const char* filtered;
    double found;
  };
  for (const Case& c : {Case{"xabcdex", "x****ex", 1}, Case{"ABC", "**C", 1}, Case{"bcde", "**de", 1},
                        Case{"aaaab", "a****", 1}, Case{"abab", "****", 2}, Case{"", "", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(runner.call_text("railFilterBadWords", c.text), c.filtered);
    EXPECT_EQ(runner.call("railCheckBadWords", c.text), c.found);
  }
}

}  // namespace
