// Process-wide state of the statistics: the listener, the service and the
// objects it created for us, readiness, and other players' statistics.
#pragma once

#include <map>
#include <string>

#include "core/rail_listener.h"
#include "core/sdk/rail_stats.h"


// Exists from set-up until teardown; its presence means set-up has run.
extern ListenerSlot g_stats_listener;
extern rail::StatisticService* g_statistic_service;  // the SDK's; never given back
extern rail::PlayerStats* g_player_stats;            // ours until Dispose
extern rail::GlobalStats* g_global_stats;            // ours until Dispose
// Set by any successful 2001, whoever's load it answers.
extern bool g_stats_ready;
// Keyed by the id text exactly as the game passed it.
extern std::map<std::string, rail::PlayerStats*> g_other_stats;
