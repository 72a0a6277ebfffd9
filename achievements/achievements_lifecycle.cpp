// Achievements: their share of shutdown.
#include "achievements/achievements_state.h"
#include "core/subsystems.h"

void achievements_delete_listener() { g_achievement_listener.retire(); }

void achievements_dispose_local() {
  if (g_player_achievements != nullptr) {
    g_player_achievements->Dispose();
    g_player_achievements = nullptr;
  }
  if (g_global_achievements != nullptr) {
    g_global_achievements->Dispose();
    g_global_achievements = nullptr;
  }
}

// In key order. The entries go too: a disposed object must never be reached
// again through its id text.
void achievements_dispose_others() {
  if (g_achievement_service == nullptr) return;
  for (auto& entry : g_other_achievements) entry.second->Dispose();
  g_other_achievements.clear();
}

// The service belongs to the finalised SDK, and readiness to its data.
void achievements_forget() {
  g_achievement_service = nullptr;
  g_achievements_ready = false;
  g_global_achievements_ready = false;
}
