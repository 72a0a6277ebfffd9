// The SDK's player service: the local player's login state and id.
#pragma once

#include <cstdint>

#include "core/sdk/rail_abi.h"
#include "core/sdk/rail_id_type.h"

namespace rail {

class PlayerService {
 public:
  virtual std::uint8_t QueryLoginState() = 0;  // 1: only AL is defined
#if RAIL_MSVC_ABI
  virtual RailID* QueryLocalId(RailID* result) = 0;  // 2: a class value, through the hidden pointer
#else
  virtual RailID QueryLocalId() = 0;  // 2
#endif
};

inline RailID query_local_id(PlayerService* service) {
#if RAIL_MSVC_ABI
  RailID id;
  service->QueryLocalId(&id);
  return id;
#else
  return service->QueryLocalId();
#endif
}

}  // namespace rail
