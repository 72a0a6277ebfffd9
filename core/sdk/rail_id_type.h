// The SDK's id of a player or user.
#pragma once

#include <cstdint>

namespace rail {

// A player's or user's 64-bit id; 8 bytes, nothing else.
struct RailID {
  std::uint64_t id = 0;
};

}  // namespace rail
