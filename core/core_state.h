// Process-wide state of the extension core.
#pragma once

#include "core/platform/platform.h"
#include "core/rail_listener.h"
#include "core/sdk/rail_abi.h"
#include "core/sdk/rail_types.h"


extern platform::ModuleHandle g_raildll_inst;  // the SDK library; never unloaded
extern bool g_rail_initialized;
extern double g_async_event_id;                 // "id" of every event; 41 until initialised
extern ListenerSlot g_platform_listener;
extern rail::PlayerService* g_player_service;
extern rail::RailID g_local_rail_id;
