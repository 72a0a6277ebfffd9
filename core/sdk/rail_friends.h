// The friends service: only its window is used.
#pragma once

#include <cstdint>

#include "core/sdk/rail_types.h"

namespace rail {

class FriendsService {
 public:
  // 0 = accepted.
  virtual std::int32_t OpenFriendsWindow(std::int32_t options, const RailString& tag) = 0;  // 1
};

}  // namespace rail
