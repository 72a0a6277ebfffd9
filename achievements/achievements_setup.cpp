// railInitAcheivements (spelt as the game calls it): the listener, the
// service, and the local player's and the global objects with their loads.
#include "achievements/achievements_state.h"
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"

KESTRANE_EXPORT double railInitAcheivements() {
  guarded_void([] {
    if (!g_rail_initialized || g_achievement_listener.exists()) return;
    g_achievement_listener.start({rail::kEventAchievementsReceived, rail::kEventAchievementsStored,
                                  rail::kEventGlobalAchievementsReceived});

    rail::RailFactory* factory = get_rail_factory();
    g_achievement_service = factory != nullptr ? factory->Achievement() : nullptr;
    // Without a service nothing is created and every export stays not ready.
    if (g_achievement_service == nullptr) return;

    const rail::RailString tag("");
    // The load requests' results are not looked at: readiness comes only
    // with their events.
    g_player_achievements = g_achievement_service->CreatePlayerAchievements(g_local_rail_id);
    if (g_player_achievements != nullptr) g_player_achievements->RequestAchievements(tag);
    g_global_achievements = g_achievement_service->CreateGlobalAchievements();
    if (g_global_achievements != nullptr) g_global_achievements->RequestGlobalAchievements(tag);
  });
  return 0;
}
