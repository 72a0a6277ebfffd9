// The session's leaderboards part: one request from end to end, from the
// set-up to the JSON text of the downloaded entries (railFinalize, which gives
// the entries object and the handle back, comes at the session's end).
#include <cstring>

#include "host/demo/session.h"

namespace demo {

namespace {

void board_entry(const char* board, std::uint64_t player, double score, std::int32_t rank, const char* info) {
  SimLeaderboardEntry e{};
  e.player = player;
  e.score = score;
  e.rank = rank;
  e.extra_info.data = info;
  e.extra_info.length = static_cast<std::uint32_t>(std::strlen(info));
  sim_leaderboard_add_entry(board, &e);
}

SimText sim_text(const char* text) { return SimText{text, static_cast<std::uint32_t>(std::strlen(text)), 0}; }

}  // namespace

void play_leaderboards(Session& s) {
  s.note("the leaderboard Scores holds three entries on the platform");
  board_entry("Scores", 76561198000000007ull, 2048, 1, "level 9");
  board_entry("Scores", 76561198000000042ull, 1234.5, 2, "");
  board_entry("Scores", 76561198000000099ull, 250, 3, "caf\xc3\xa9 \"first\" try");

  s.note("1. the game sets the leaderboards up");
  s.call("railInitLeaderboards");

  s.note("2. it opens the leaderboard Scores");
  s.call("railLoadLeaderboard", "Scores");

  s.note("3. the SDK reports that Scores exists");
  SimEvent loaded{};
  loaded.event_id = 2201;
  loaded.flag = 1;
  loaded.name = sim_text("Scores");
  s.queue(loaded);
  s.fire();

  s.note("4. it uploads the score 1234.5, keeping the best");
  s.call("railSetLeaderboardEntryBest", "Scores", 1234.5, "");
  SimEvent uploaded{};
  uploaded.event_id = 2203;
  s.queue(uploaded);
  s.fire();

  s.note("5. it downloads the ranks 1 to 10");
  s.call("railLoadLeaderboardRange", "Scores", 1, 10, 0);
  SimEvent received{};
  received.event_id = 2202;
  received.tag = sim_text("Scores");
  s.queue(received);
  s.fire();

  s.note("6. it reads the downloaded entries as JSON");
  s.call_text("railGetLeaderboardData", "Scores");
}

}  // namespace demo
