// The users service's answer (SDK event 13501 → msgType 5000).
#pragma once

#include <cstdint>

namespace gms_helper {

void on_user_event(std::int32_t event_id, const void* record);

}  // namespace gms_helper
