// The listener interface and the 40-byte header that begins every event record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sdk/rail_types.h"

namespace rail {

// Implemented by our listeners; the SDK calls OnEvent during RailFireEvents.
// One virtual operation and no destructor, as the SDK declares it. MinGW's
// g++ passes `this` in ECX for member functions (thiscall) like MSVC does.
class IRailEvent {
 public:
  virtual void OnEvent(std::int32_t event_id, void* record) = 0;
};

// Bytes 0 to 19 are the SDK's own; we read the tag text and the result code.
// Each event's record derives from this header, as the SDK's records derive
// from theirs, so that natively (where a derived class may use the base's tail
// padding) both sides lay records out alike too.
struct RailEventHeader {
  void* type_table;
  RailID user;
  std::uint32_t game;
  RailString tag;
  std::int32_t result;
};

#if RAIL_MSVC_ABI
static_assert(offsetof(RailEventHeader, tag) == 20, "tag text at byte 20");
static_assert(offsetof(RailEventHeader, result) == 36, "result code at byte 36");
static_assert(sizeof(RailEventHeader) == 40, "event fields start at byte 40");
#endif

inline const RailEventHeader* event_header(const void* record) {
  return static_cast<const RailEventHeader*>(record);
}

// 1 when a record came and reports success, else 0.
inline bool event_succeeded(const void* record) {
  return record != nullptr && event_header(record)->result == 0;
}

// The request's tag text; "" without a record.
inline std::string_view event_tag(const void* record) {
  return record != nullptr ? event_header(record)->tag.view() : std::string_view{};
}

}  // namespace rail
