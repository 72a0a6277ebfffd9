// Listener for the achievement events: 2101 → msgType 2001 (any player's
// load), 2102 → 2002 (store), 2103 → 2003 (global load).
#pragma once

#include "core/sdk/rail_event.h"

namespace gms_helper {

class AchvRailEvent final : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t event_id, void* record) override;
};

}  // namespace gms_helper
