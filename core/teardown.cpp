#include "core/teardown.h"

#include "core/core_state.h"
#include "core/platform_listener.h"
#include "core/subsystems.h"

void teardown_rail() {
  // 1. Listeners; none is unregistered from the SDK first.
  delete g_platform_listener;
  g_platform_listener = nullptr;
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
