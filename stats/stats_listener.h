// The statistic events: 2001 → 3001, 2002 → 3002, and the crossed pair
// 2003 → 3004, 2004 → 3003.
#pragma once

#include <cstdint>

namespace gms_helper {

void on_stats_event(std::int32_t event_id, const void* record);

}  // namespace gms_helper
