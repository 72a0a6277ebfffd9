#include "achievements/achievement_listener.h"

#include "achievements/achievements_state.h"
#include "core/event_post.h"
#include "core/sdk/rail_achievements.h"

namespace gms_helper {

void on_achievement_event(std::int32_t event_id, const void* record) {
  const bool success = rail::event_succeeded(record);
  switch (event_id) {
    case rail::kEventAchievementsReceived:
      // Whoever's load it answers, the local exports become ready too.
      if (success) g_achievements_ready = true;
      // The tag tells the game whose achievements arrived: "" for the local
      // player, and also when no record came.
      post_event(2001, success ? 1 : 0, {EventExtra::text("userId", rail::event_tag(record))});
      break;
    case rail::kEventAchievementsStored:
      post_event(2002, success ? 1 : 0);
      break;
    case rail::kEventGlobalAchievementsReceived:
      if (success) g_global_achievements_ready = true;
      post_event(2003, success ? 1 : 0);
      break;
    default:
      break;
  }
}

}  // namespace gms_helper
