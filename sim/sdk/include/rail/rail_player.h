// rail SDK stand-in: player, users and friends.
#ifndef RAIL_PLAYER_H
#define RAIL_PLAYER_H

#include "rail/rail_event.h"

namespace rail {

class IRailPlayer {
 public:
  virtual RailBool AlreadyLoggedIn() = 0;
  virtual RailID GetRailID() = 0;
};

struct PlayerPersonalInfo {
  RailID rail_id;
  RailResult error_code;
  uint32_t rail_level;
  RailString rail_name;
  RailString avatar_url;
  RailString email_address;
};

class IRailUsersHelper {
 public:
  virtual RailResult AsyncGetUsersInfo(const RailArray<RailID>& rail_ids, const RailString& user_data) = 0;
};

class IRailFriends {
 public:
  virtual RailResult AsyncShowFriendsWindow(int32_t options, const RailString& user_data) = 0;
};

namespace rail_event {
struct RailUsersInfoData : public EventBase {
  RailArray<PlayerPersonalInfo> user_info_list;
};
}  // namespace rail_event

#if defined(_MSC_VER)
static_assert(sizeof(PlayerPersonalInfo) == 64, "user record: 64 bytes");
static_assert(offsetof(PlayerPersonalInfo, rail_level) == 12, "level at byte 12");
static_assert(offsetof(PlayerPersonalInfo, rail_name) == 16, "name at byte 16");
static_assert(offsetof(PlayerPersonalInfo, avatar_url) == 32, "avatar at byte 32");
static_assert(offsetof(rail_event::RailUsersInfoData, user_info_list) == 40, "user list at byte 40");
#endif

}  // namespace rail

#endif
