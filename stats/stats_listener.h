// Listener for the statistic events: 2001 → 3001, 2002 → 3002, and the
// crossed pair 2003 → 3004, 2004 → 3003.
#pragma once

#include "core/sdk/rail_event.h"

namespace gms_helper {

class StatsRailEvent final : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t event_id, void* record) override;
};

}  // namespace gms_helper
