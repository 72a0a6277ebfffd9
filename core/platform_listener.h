// The platform's system-state event (SDK event 2 → msgType 1000).
#pragma once

#include <cstdint>

namespace gms_helper {

void on_platform_event(std::int32_t event_id, const void* record);

}  // namespace gms_helper
