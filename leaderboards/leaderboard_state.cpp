#include "leaderboards/leaderboard_state.h"

rail::LeaderboardService* g_leaderboard_service = nullptr;
gms_helper::LeadbRailEvent* g_leaderboard_listener = nullptr;
std::map<std::string, rail::LeaderboardHandle*> g_leaderboard_handles;
std::map<std::string, rail::LeaderboardEntries*> g_leaderboard_entries;
std::vector<rail::LeaderboardHandle*> g_leaderboard_replaced_handles;
ResultBuffer g_leaderboard_data_text;
