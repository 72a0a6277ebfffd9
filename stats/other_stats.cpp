// Other players' statistics, one object per id text as the game wrote it.
// Their loads are answered by event 2001 with the id text as tag.
#include <string>

#include "core/export.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "core/sdk/rail_stats.h"
#include "stats/stats_state.h"

KESTRANE_EXPORT double railLoadOtherStatsInfo(const char* id_text) {
  return guarded(0.0, [&] {
    if (!g_stats_listener.exists() || g_statistic_service == nullptr) return -1.0;
    const std::string key = arg_text(id_text);
    auto entry = g_other_stats.find(key);
    if (entry == g_other_stats.end()) {
      rail::PlayerStats* stats = g_statistic_service->CreatePlayerStats(parse_rail_id(key.c_str()));
      // No object, no entry: a later load asks for one again.
      if (stats == nullptr) return 0.0;
      entry = g_other_stats.emplace(key, stats).first;
    }
    return accepted(entry->second->RequestStats(rail::RailString(key.c_str())));
  });
}

KESTRANE_EXPORT double railGetOtherStatValue(const char* id_text, const char* name) {
  return guarded(-1.0, [&] {
    if (g_statistic_service == nullptr) return -1.0;
    const auto entry = g_other_stats.find(arg_text(id_text));
    if (entry == g_other_stats.end()) return -1.0;
    double value = 0;
    if (entry->second->GetStatValue(rail::RailString(arg_text(name)), &value) != 0) return -1.0;
    return value;
  });
}
