// Statistics: their share of shutdown.
#include "core/subsystems.h"
#include "stats/stats_state.h"

void stats_delete_listener() { g_stats_listener.retire(); }

void stats_dispose_local() {
  if (g_player_stats != nullptr) g_player_stats->Dispose();
  g_player_stats = nullptr;
  if (g_global_stats != nullptr) g_global_stats->Dispose();
  g_global_stats = nullptr;
}

void stats_dispose_others() {
  if (g_statistic_service == nullptr) return;
  for (auto& [id_text, stats] : g_other_stats) stats->Dispose();  // key order
}

// After RailFinalize: the entries point at given-back objects and the
// service belongs to a finalised SDK, so neither may be reached again.
void stats_forget() {
  g_other_stats.clear();
  g_statistic_service = nullptr;
  g_stats_ready = false;
}
