// The host's four callbacks, handed over once through RegisterCallbacks.
#pragma once

#include <cstdint>

using CreateAsyncEventFn = void (*)(std::int32_t map, std::int32_t event_type);
using CreateMapFn = std::int32_t (*)(std::int32_t unused);
using MapAddDoubleFn = void (*)(std::int32_t map, const char* key, double value);
using MapAddStringFn = void (*)(std::int32_t map, const char* key, const char* value);

struct HostCallbacks {
  CreateAsyncEventFn create_async_event = nullptr;
  CreateMapFn create_map = nullptr;
  MapAddDoubleFn map_add_double = nullptr;
  MapAddStringFn map_add_string = nullptr;
};

// Null until RegisterCallbacks; replaced whole by a later call.
extern HostCallbacks g_host;

// The host's asynchronous event kind in which scripts read the map.
constexpr std::int32_t kAsyncEventType = 70;
