// railInitialize, railFireEvents, railFinalize: the extension's life.
#include <cstdint>

#include "core/core_state.h"
#include "core/export.h"
#include "core/platform_listener.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "core/rail_loader.h"
#include "core/rail_log.h"
#include "core/sdk/rail_platform.h"
#include "core/subsystems.h"
#include "core/teardown.h"

namespace {

void setup_platform() {
  // A repeated railInitialize (the game restarted) keeps the listener it has:
  // the SDK cannot unregister one, so registering it again would deliver
  // every platform event twice.
  g_platform_listener.start({rail::kEventSystemStateChanged});
  rail::RailFactory* factory = get_rail_factory();
  g_player_service = factory != nullptr ? factory->Player() : nullptr;
  const rail::RailID local = g_player_service != nullptr ? rail::query_local_id(g_player_service) : rail::RailID{};
  g_rail_initialized = true;
  g_local_rail_id = local;
}

// Back to the state before railInitialize, apart from the loaded library and
// the event id: nothing given back at teardown can be reached again.
void forget_rail_state() {
  player_forget();
  achievements_forget();
  stats_forget();
  leaderboards_forget();
  storage_forget();
  g_player_service = nullptr;
  g_local_rail_id = {};
  g_rail_initialized = false;
}

}  // namespace

KESTRANE_EXPORT double railInitialize(const char* game_id_text, double event_id) {
  return guarded(-2.0, [&] {
    const rail::RailID game_id = parse_rail_id(game_id_text);
    if (!load_rail_dll()) {
      rail_log(kRailLogLevel, "[rail_helper] RailNeedRestartApp g_raildll_inst is null");
    } else {
      auto need_restart = resolve_rail_entry<RailNeedRestartAppFn>("RailNeedRestartAppForCheckingEnvironment");
      if (need_restart == nullptr) return -3.0;
      const char* no_argument = nullptr;
      if (need_restart(game_id.id, 0, &no_argument) != 0) return -3.0;
    }
    if (g_raildll_inst == nullptr) {
      rail_log(kRailLogLevel, "[rail_helper] RailInitialize g_raildll_inst is null");
      return -2.0;
    }
    auto initialize = resolve_rail_entry<RailInitializeFn>("RailInitialize");
    if (initialize == nullptr || initialize() == 0) return -2.0;
    setup_platform();
    g_async_event_id = event_id;
    return 1.0;
  });
}

KESTRANE_EXPORT double railFireEvents() {
  guarded_void([] {
    auto fire = resolve_rail_entry<RailFireEventsFn>("RailFireEvents");
    if (fire != nullptr) fire();
  });
  return 0;
}

KESTRANE_EXPORT double railFinalize() {
  guarded_void([] {
    teardown_rail();
    if (!g_rail_initialized) return;
    if (g_raildll_inst == nullptr) {
      rail_log(kRailLogLevel, "[rail_helper] RailFinalize g_raildll_inst is null");
    } else {
      auto finalize = resolve_rail_entry<RailFinalizeFn>("RailFinalize");
      if (finalize != nullptr) finalize();
    }
    forget_rail_state();
  });
  return 0;
}
