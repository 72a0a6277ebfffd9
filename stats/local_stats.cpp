// The local player's and the global statistics, and the players online.
// Values pass to and from the SDK as doubles, unconverted.
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/sdk/rail_stats.h"
#include "stats/stats_state.h"

namespace {

// The global read is gated by the local load as well: there is no
// readiness of its own for the global statistics.
bool stats_ready() { return g_player_stats != nullptr && g_stats_ready; }

}  // namespace

KESTRANE_EXPORT double railGetStatValue(const char* name) {
  return guarded(-1.0, [&] {
    if (!stats_ready()) return -1.0;
    double value = 0;
    if (g_player_stats->GetStatValue(rail::RailString(arg_text(name)), &value) != 0) return -1.0;
    return value;
  });
}

KESTRANE_EXPORT double railSetStatValue(const char* name, double value) {
  return guarded(0.0, [&] {
    if (!stats_ready()) return -1.0;
    return accepted(g_player_stats->SetStatValue(rail::RailString(arg_text(name)), value));
  });
}

KESTRANE_EXPORT double railSetStatAverage(const char* name, double value) {
  return guarded(0.0, [&] {
    if (!stats_ready()) return -1.0;
    return accepted(g_player_stats->UpdateAverageStatValue(rail::RailString(arg_text(name)), value));
  });
}

KESTRANE_EXPORT double railUpdateStats() {
  return guarded(0.0, [&] {
    if (!stats_ready()) return -1.0;
    return accepted(g_player_stats->StoreStats(rail::RailString("")));
  });
}

KESTRANE_EXPORT double railGetStatGlobalValue(const char* name) {
  return guarded(-1.0, [&] {
    if (!stats_ready() || g_global_stats == nullptr) return -1.0;
    double value = 0;
    if (g_global_stats->GetGlobalStatValue(rail::RailString(arg_text(name)), &value) != 0) return -1.0;
    return value;
  });
}

KESTRANE_EXPORT double railGetPlayersOnline() {
  return guarded(0.0, [&] {
    if (g_statistic_service == nullptr) return -1.0;
    return accepted(g_statistic_service->RequestPlayerCounts(rail::RailString("")));
  });
}
