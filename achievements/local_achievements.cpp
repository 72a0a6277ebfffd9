// The local player's achievements: read, mark, progress, clear and store.
// Each export needs the player's object and a successful load (2101); until
// then it gives -1 or "" and makes no SDK call. SDK result codes are not
// looked at: once called, the SDK's answer comes as an event or not at all.
#include "achievements/achievement_queries.h"
#include "achievements/achievements_state.h"
#include "core/export.h"
#include "core/safe_convert.h"

namespace {

bool player_ready() { return g_player_achievements != nullptr && g_achievements_ready; }

}  // namespace

KESTRANE_EXPORT const char* railGetAchieveInfo(const char* name) {
  return guarded<const char*>("", [&] {
    if (!player_ready()) return g_achieve_info_text.clear();
    return g_achieve_info_text.set(query_achievement_info(g_player_achievements, name));
  });
}

KESTRANE_EXPORT double railHasAchieved(const char* name) {
  return guarded(-1.0, [&] {
    if (!player_ready()) return -1.0;
    return query_has_achieved(g_player_achievements, name);
  });
}

KESTRANE_EXPORT double railMarkAchieved(const char* name) {
  return guarded(-1.0, [&] {
    if (!player_ready()) return -1.0;
    g_player_achievements->MarkAchieved(rail::RailString(arg_text(name)));
    return 1.0;
  });
}

// Both numbers drop their fraction; outside the unsigned 32-bit range they
// saturate (NaN and negatives give 0) rather than convert undefined.
KESTRANE_EXPORT double railProgressAchievement(const char* name, double progress, double maximum) {
  return guarded(-1.0, [&] {
    if (!player_ready()) return -1.0;
    const rail::RailString tag("");
    g_player_achievements->ReportProgress(rail::RailString(arg_text(name)), to_u32_saturated(progress),
                                          to_u32_saturated(maximum), tag);
    return 1.0;
  });
}

KESTRANE_EXPORT double railClearAchievement(const char* name) {
  return guarded(-1.0, [&] {
    if (!player_ready()) return -1.0;
    g_player_achievements->ClearAchievement(rail::RailString(arg_text(name)));
    return 1.0;
  });
}

// The store is answered by event 2102.
KESTRANE_EXPORT double railSyncAchievement() {
  return guarded(-1.0, [] {
    if (!player_ready()) return -1.0;
    g_player_achievements->StoreAchievements(rail::RailString(""));
    return 1.0;
  });
}
