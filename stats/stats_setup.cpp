// railInitStats: the listener, the service, our two objects, both loads.
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/sdk/rail_stats.h"
#include "stats/stats_state.h"

KESTRANE_EXPORT double railInitStats() {
  guarded_void([] {
    if (!g_rail_initialized || g_stats_listener.exists()) return;
    g_stats_listener.start({rail::kEventPlayerStatsReceived, rail::kEventPlayerStatsStored,
                            rail::kEventNumberOfPlayersReceived, rail::kEventGlobalStatsReceived});
    rail::RailFactory* factory = get_rail_factory();
    g_statistic_service = factory != nullptr ? factory->Statistic() : nullptr;
    if (g_statistic_service == nullptr) return;
    g_player_stats = g_statistic_service->CreatePlayerStats(g_local_rail_id);
    g_global_stats = g_statistic_service->CreateGlobalStats();
    // Whether the loads were accepted shows only in their events.
    const rail::RailString no_tag("");
    if (g_player_stats != nullptr) g_player_stats->RequestStats(no_tag);
    if (g_global_stats != nullptr) g_global_stats->RequestGlobalStats(no_tag);
  });
  return 0;
}
