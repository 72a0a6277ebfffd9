// Listener for the platform's system-state event (SDK event 2 → msgType 1000).
#pragma once

#include "core/sdk/rail_event.h"

namespace gms_helper {

class PlatformRailEvent final : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t event_id, void* record) override;
};

}  // namespace gms_helper
