// Process-wide state of the leaderboards: the service, the listener, the
// registry of opened leaderboards and one entries object per leaderboard name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/rail_listener.h"
#include "core/result_buffer.h"
#include "core/sdk/rail_leaderboards.h"


extern rail::LeaderboardService* g_leaderboard_service;  // null until railInitLeaderboards
extern ListenerSlot g_leaderboard_listener;
// Keys are the names exactly as the game passed them, compared byte by byte.
extern std::map<std::string, rail::LeaderboardHandle*> g_leaderboard_handles;
extern std::map<std::string, rail::LeaderboardEntries*> g_leaderboard_entries;
// Handles that a later accepted load of the same name took the place of:
// still ours, given back at teardown together with the registry's.
extern std::vector<rail::LeaderboardHandle*> g_leaderboard_replaced_handles;
extern ResultBuffer g_leaderboard_data_text;  // railGetLeaderboardData's text
