// Process-wide state of the extension core: what railInitialize sets up and
// every subsystem reads. Only the life cycle (core/lifecycle.cpp), the loader
// and railUseDevBackend (core/dev_backend.cpp) write it.
#pragma once

#include <cstdint>

#include "core/platform/platform.h"
#include "core/rail_listener.h"
#include "core/sdk/rail_id_type.h"

namespace rail {
class PlayerService;
}

namespace gms_helper {
// SDK event 2 (the platform's state) → msgType 1000.
void on_platform_event(std::int32_t event_id, const void* record);
}  // namespace gms_helper

struct CoreState {
  platform::ModuleHandle raildll_inst = nullptr;  // the SDK library; never unloaded
  // The development SDK that railUseDevBackend configured: the SDK library
  // that railInitialize takes in place of rail_api.dll.
  platform::ModuleHandle dev_sdk = nullptr;
  // Its entry point that every export's call is told to (its faults count
  // the calls of each export); null without a development SDK.
  void (*dev_export_called)(const char* name) = nullptr;
  bool rail_initialized = false;
  double async_event_id = 41.0;  // "id" of every event; 41 until initialised
  ListenerSlot platform_listener{&gms_helper::on_platform_event};
  rail::PlayerService* player_service = nullptr;
  rail::RailID local_rail_id;
};

extern CoreState g_core;
