/*
 * Starts the core's shared state with no SDK library, no session and no player service, the
 * platform listener already tied to its handler.
 */
#include "core/core_state.h"

#include "core/platform_listener.h"

platform::ModuleHandle g_raildll_inst = nullptr;
bool g_rail_initialized = false;
double g_async_event_id = 41.0;
ListenerSlot g_platform_listener(&gms_helper::on_platform_event);
rail::PlayerService* g_player_service = nullptr;
rail::RailID g_local_rail_id;
