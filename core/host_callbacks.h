// The host's four callbacks, handed over once through RegisterCallbacks.
#pragma once

#include <cstdint>

using CreateAsyncEventFn = void (*)(std::int32_t map, std::int32_t event_type);
using CreateMapFn = std::int32_t (*)(std::int32_t unused);
using MapAddDoubleFn = void (*)(std::int32_t map, const char* key, double value);
using MapAddStringFn = void (*)(std::int32_t map, const char* key, const char* value);

extern CreateAsyncEventFn g_create_async_event;
extern CreateMapFn g_create_map;
extern MapAddDoubleFn g_map_add_double;
extern MapAddStringFn g_map_add_string;

// The host's asynchronous event kind in which scripts read the map.
constexpr std::int32_t kAsyncEventType = 70;
