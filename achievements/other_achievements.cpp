// Other players' achievements, by the id text the game passes. Loads are
// answered through AchvRailEvent as msgType 2001 with that text as "userId".
// These exports need only the kept service, not the local readiness.
#include "achievements/achievement_queries.h"
#include "achievements/achievements_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"

namespace {

rail::PlayerAchievements* find_other(const char* id_text) {
  const auto it = g_other_achievements.find(arg_text(id_text));
  return it != g_other_achievements.end() ? it->second : nullptr;
}

}  // namespace

// Every call sends a new request, also for a player already loaded.
KESTRANE_EXPORT double railLoadOtherAchieveInfo(const char* id_text) {
  return guarded(-1.0, [&] {
    if (g_achievement_service == nullptr) return -1.0;
    const std::string key = arg_text(id_text);
    rail::PlayerAchievements* achievements = find_other(id_text);
    if (achievements == nullptr) {
      achievements = g_achievement_service->CreatePlayerAchievements(parse_rail_id(key.c_str()));
      // No object, no entry: the load was not requested, and a later call
      // asks the SDK again.
      if (achievements == nullptr) return 0.0;
      g_other_achievements.emplace(key, achievements);
    }
    return accepted(achievements->RequestAchievements(rail::RailString(key.c_str())));
  });
}

// Queries the player's object whether or not its answer has arrived.
KESTRANE_EXPORT double railHasOtherAchieved(const char* id_text, const char* name) {
  return guarded(-1.0, [&] {
    if (g_achievement_service == nullptr) return -1.0;
    rail::PlayerAchievements* achievements = find_other(id_text);
    if (achievements == nullptr) return -2.0;
    return query_has_achieved(achievements, name);
  });
}

KESTRANE_EXPORT const char* railGetOtherAchieveInfo(const char* id_text, const char* name) {
  return guarded<const char*>("", [&] {
    rail::PlayerAchievements* achievements = g_achievement_service != nullptr ? find_other(id_text) : nullptr;
    if (achievements == nullptr) return g_other_achieve_info_text.clear();
    return g_other_achieve_info_text.set(query_achievement_info(achievements, name));
  });
}
