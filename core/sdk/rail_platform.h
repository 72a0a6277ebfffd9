// Record of the platform's system-state event (SDK event 2).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sdk/rail_event.h"

namespace rail {

constexpr std::int32_t kEventSystemStateChanged = 2;

struct SystemStateRecord : RailEventHeader {
  std::int32_t state;
};

#if RAIL_MSVC_ABI
static_assert(offsetof(SystemStateRecord, state) == 40, "state value at byte 40");
#endif

}  // namespace rail
