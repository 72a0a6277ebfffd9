// The leaderboards' state, shared only with leaderboards.cpp's benchmark,
// which drives railGetLeaderboardData with an entries object of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/rail_listener.h"
#include "core/result_buffer.h"
#include "core/sdk/rail_leaderboards.h"

namespace leaderboards {
void on_leaderboard_event(std::int32_t event_id, const void* record);
}

struct LeaderboardsState {
  rail::LeaderboardService* leaderboard_service = nullptr;  // null until railInitLeaderboards
  ListenerSlot leaderboard_listener{&leaderboards::on_leaderboard_event};
  // Keys are the names exactly as the game passed them, compared byte by byte.
  std::map<std::string, rail::LeaderboardHandle*> leaderboard_handles;
  std::map<std::string, rail::LeaderboardEntries*> leaderboard_entries;
  // Handles that a later accepted load of the same name took the place of:
  // still ours, given back at teardown together with the registry's.
  std::vector<rail::LeaderboardHandle*> replaced_handles;
  ResultBuffer leaderboard_data_text;  // railGetLeaderboardData's text
};

extern LeaderboardsState g_leaderboards;
