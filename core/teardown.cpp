#include "core/teardown.h"

#include "core/core_state.h"
#include "core/platform_listener.h"
#include "core/subsystems.h"

void teardown_rail() {
  // 1. Listeners: none can be unregistered from the SDK, so each is retired
  // (it answers nothing from now on) rather than freed.
  g_platform_listener.retire();
  player_delete_listener();
  achievements_delete_listener();
  stats_delete_listener();
  leaderboards_delete_listener();
  // 2. Local and global achievement and statistic objects.
  achievements_dispose_local();
  stats_dispose_local();
  // 3. Leaderboard entries objects, then handles.
  leaderboards_dispose_all();
  // 4, 5. Other players' achievements, then statistics.
  achievements_dispose_others();
  stats_dispose_others();
}
