// The leaderboard events: 2201 (loaded) → msgType 4001, 2203 (uploaded) →
// 4002, 2202 (entries received) → 4003.
#pragma once

#include <cstdint>

namespace gms_helper {

void on_leaderboard_event(std::int32_t event_id, const void* record);

}  // namespace gms_helper
