// The users service and the record of its answer (SDK event 13501).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sdk/rail_event.h"
#include "core/sdk/rail_types.h"

namespace rail {

constexpr std::int32_t kEventUsersInfo = 13501;

class UsersService {
 public:
  // Answered by event 13501; 0 = accepted.
  virtual std::int32_t RequestUsersInfo(const RailArray<RailID>& users, const RailString& tag) = 0;  // 1
};

// One user of the answer, 64 bytes in the SDK's layout.
struct UserInfoRecord {
  RailID user;
  std::int32_t result;  // this user's own result code
  std::uint32_t level;
  RailString name;
  RailString avatar_url;
  RailString third_text;  // carried along, never posted
};

struct UsersInfoRecord : RailEventHeader {
  RailArray<UserInfoRecord> users;
};

#if RAIL_MSVC_ABI
static_assert(sizeof(UserInfoRecord) == 64, "user record: 64 bytes");
static_assert(offsetof(UserInfoRecord, result) == 8, "user's result code at byte 8");
static_assert(offsetof(UserInfoRecord, level) == 12, "level at byte 12");
static_assert(offsetof(UserInfoRecord, name) == 16, "name at byte 16");
static_assert(offsetof(UserInfoRecord, avatar_url) == 32, "avatar address at byte 32");
static_assert(offsetof(UserInfoRecord, third_text) == 48, "third text at byte 48");
static_assert(offsetof(UsersInfoRecord, users) == 40, "user list at byte 40");
#endif

}  // namespace rail
