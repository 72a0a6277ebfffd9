// The extension's life and its platform listener.
//
//   railInitialize  RailNeedRestartAppForCheckingEnvironment, RailInitialize,
//                   RailRegisterEvent(2), RailFactory → PlayerService,
//                   PlayerService::QueryLocalId
//   railFireEvents  RailFireEvents (the listeners post during it)
//   railFinalize    the subsystems' shutdown shares (core/subsystems.h), then
//                   RailFinalize
//   SDK event 2 (the platform's state) → msgType 1000, unless the state is 0
#include <cstdint>

#include "core/core_state.h"
#include "core/event_post.h"
#include "core/event_record.h"
#include "core/export.h"
#include "core/msg_types.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "core/rail_loader.h"
#include "core/rail_log.h"
#include "core/record_hooks.h"
#include "core/sdk/rail_platform.h"
#include "core/sdk/rail_player.h"
#include "core/static_state.h"
#include "core/subsystems.h"

CoreState g_core;
const bool g_core_resettable = static_state::resettable<CoreState, g_core>();

namespace gms_helper {

void on_platform_event(std::int32_t event_id, const void* record) {
  if (event_id != rail::kEventSystemStateChanged || !event_record::present(record)) return;
  const std::int32_t state =
      event_record::number(EventField::value0, static_cast<const rail::SystemStateRecord*>(record)->state);
  if (state == 0) return;
  post_event(msg_type::kPlatformState, state);
}

}  // namespace gms_helper

namespace {

void setup_platform() {
  // A repeated railInitialize (the game restarted) keeps the listener it has:
  // the SDK cannot unregister one, so registering it again would deliver
  // every platform event twice.
  g_core.platform_listener.start({rail::kEventSystemStateChanged});
  g_core.player_service = take_rail_service(&rail::RailFactory::Player);
  const rail::RailID local =
      g_core.player_service != nullptr ? rail::query_local_id(g_core.player_service) : rail::RailID{};
  g_core.rail_initialized = true;
  g_core.local_rail_id = local;
}

void retire_platform_listener() { g_core.platform_listener.retire(); }

// Back to the state before railInitialize, apart from the loaded library and
// the event id: nothing given back at teardown can be reached again.
void forget_core() {
  g_core.player_service = nullptr;
  g_core.local_rail_id = {};
  g_core.rail_initialized = false;
}

}  // namespace

extern const Subsystem platform_subsystem = {"platform", retire_platform_listener, nullptr, nullptr, forget_core};

KESTRANE_EXPORT double railInitialize(const char* game_id_text, double event_id) {
  if (g_record_start != nullptr) g_record_start();
  return ExportCall("railInitialize", game_id_text, event_id)
      .number(
          [&] {
            const rail::RailID game_id = parse_rail_id(game_id_text);
            if (!load_rail_dll()) {
              rail_log(kRailLogLevel, "[rail_helper] RailNeedRestartApp g_raildll_inst is null");
              // The stand-in is always there at replay.
              if (const RecordHooks* hooks = record_hooks()) {
                hooks->not_replayable("no SDK library (rail_api.dll) was found next to the game's executable");
              }
            } else {
              // Noted also where the SDK lacks the check: the stand-in has it at replay.
              if (const RecordHooks* hooks = record_hooks()) {
                hooks->entry_passed("RailNeedRestartAppForCheckingEnvironment",
                                    {SdkArg::of_unsigned("game_id", game_id.id)});
              }
              auto need_restart = resolve_rail_entry<RailNeedRestartAppFn>("RailNeedRestartAppForCheckingEnvironment");
              if (need_restart == nullptr) {
                // Recorded as the answer that plays out the same.
                if (const RecordHooks* hooks = record_hooks()) {
                  hooks->entry_answered("RailNeedRestartAppForCheckingEnvironment", "flag", 1);
                }
                return -3.0;
              }
              const char* no_argument = nullptr;
              const std::uint8_t restart = recorded_sdk_call("RailNeedRestartAppForCheckingEnvironment",
                                                             [&] { return need_restart(game_id.id, 0, &no_argument); });
              if (const RecordHooks* hooks = record_hooks()) {
                hooks->entry_answered("RailNeedRestartAppForCheckingEnvironment", "flag", restart);
              }
              if (restart != 0) return -3.0;
            }
            if (g_core.raildll_inst == nullptr) {
              rail_log(kRailLogLevel, "[rail_helper] RailInitialize g_raildll_inst is null");
              return -2.0;
            }
            auto initialize = resolve_rail_entry<RailInitializeFn>("RailInitialize");
            if (initialize == nullptr) {
              if (const RecordHooks* hooks = record_hooks()) hooks->entry_answered("RailInitialize", "flag", 0);
              return -2.0;
            }
            const std::uint8_t initialized = recorded_sdk_call("RailInitialize", initialize);
            if (const RecordHooks* hooks = record_hooks()) hooks->entry_answered("RailInitialize", "flag", initialized);
            if (initialized == 0) return -2.0;
            setup_platform();
            g_core.async_event_id = event_id;
            return 1.0;
          },
          -2.0);
}

// Recorded as the scenario step `fire`, after the SDK events it delivered.
KESTRANE_EXPORT double railFireEvents() {
  auto pump = [] {
    auto fire = resolve_rail_entry<RailFireEventsFn>("RailFireEvents");
    if (fire != nullptr) fire();
  };
  const RecordHooks* hooks = record_hooks();
  if (hooks == nullptr) return void_export(pump);
  hooks->fire_began();
  const double result = void_export(pump);
  hooks->fire_ended();
  return result;
}

KESTRANE_EXPORT double railFinalize() {
  return ExportCall("railFinalize").none([] {
    teardown_rail();
    if (!g_core.rail_initialized) return;
    if (g_core.raildll_inst == nullptr) {
      rail_log(kRailLogLevel, "[rail_helper] RailFinalize g_raildll_inst is null");
    } else {
      auto finalize = resolve_rail_entry<RailFinalizeFn>("RailFinalize");
      if (finalize != nullptr) finalize();
    }
    forget_subsystems();
  });
}
