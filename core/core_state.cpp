#include "core/core_state.h"

platform::ModuleHandle g_raildll_inst = nullptr;
bool g_rail_initialized = false;
double g_async_event_id = 41.0;
gms_helper::PlatformRailEvent* g_platform_listener = nullptr;
rail::PlayerService* g_player_service = nullptr;
rail::RailID g_local_rail_id;
