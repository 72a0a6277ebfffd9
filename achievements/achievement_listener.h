// The achievement events: 2101 → msgType 2001 (any player's load), 2102 →
// 2002 (store), 2103 → 2003 (global load).
#pragma once

#include <cstdint>

namespace gms_helper {

void on_achievement_event(std::int32_t event_id, const void* record);

}  // namespace gms_helper
