#include "stats/stats_state.h"

#include "stats/stats_listener.h"

ListenerSlot g_stats_listener(&gms_helper::on_stats_event);
rail::StatisticService* g_statistic_service = nullptr;
rail::PlayerStats* g_player_stats = nullptr;
rail::GlobalStats* g_global_stats = nullptr;
bool g_stats_ready = false;
std::map<std::string, rail::PlayerStats*> g_other_stats;
