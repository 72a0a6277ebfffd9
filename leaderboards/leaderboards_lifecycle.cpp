// Leaderboards: their share of shutdown.
#include "core/subsystems.h"
#include "leaderboards/leaderboard_state.h"

void leaderboards_delete_listener() { g_leaderboard_listener.retire(); }

// Every entries object before any handle: an entries object belongs to its
// leaderboard. The registries are emptied as they are given back, so no
// later export can reach a disposed object.
void leaderboards_dispose_all() {
  if (g_leaderboard_service == nullptr) return;
  for (auto& [name, entries] : g_leaderboard_entries) {
    if (entries != nullptr) entries->Dispose();
  }
  g_leaderboard_entries.clear();
  for (auto& [name, handle] : g_leaderboard_handles) {
    if (handle != nullptr) handle->Dispose();
  }
  g_leaderboard_handles.clear();
  for (rail::LeaderboardHandle* handle : g_leaderboard_replaced_handles) handle->Dispose();
  g_leaderboard_replaced_handles.clear();
}

void leaderboards_forget() {
  g_leaderboard_service = nullptr;
  g_leaderboard_entries.clear();
  g_leaderboard_handles.clear();
  g_leaderboard_replaced_handles.clear();
}
