// Listener for the leaderboard events: 2201 (loaded) → msgType 4001,
// 2203 (uploaded) → 4002, 2202 (entries received) → 4003.
#pragma once

#include "core/sdk/rail_event.h"

namespace gms_helper {

class LeadbRailEvent final : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t event_id, void* record) override;
};

}  // namespace gms_helper
