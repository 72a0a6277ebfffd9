// Listener for the users service's answer (SDK event 13501 → msgType 5000).
#pragma once

#include "core/sdk/rail_event.h"

namespace gms_helper {

class UserRailEvent final : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t event_id, void* record) override;
};

}  // namespace gms_helper
