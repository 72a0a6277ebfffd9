#include "leaderboards/leaderboard_state.h"

#include "leaderboards/leaderboard_listener.h"

rail::LeaderboardService* g_leaderboard_service = nullptr;
ListenerSlot g_leaderboard_listener(&gms_helper::on_leaderboard_event);
std::map<std::string, rail::LeaderboardHandle*> g_leaderboard_handles;
std::map<std::string, rail::LeaderboardEntries*> g_leaderboard_entries;
std::vector<rail::LeaderboardHandle*> g_leaderboard_replaced_handles;
ResultBuffer g_leaderboard_data_text;
