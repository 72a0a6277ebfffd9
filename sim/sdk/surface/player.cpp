// Player, users and friends services.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class Player : public IRailPlayer {
 public:
  RailBool AlreadyLoggedIn() override {
    SimAnswer a = ask("PlayerService", 0, "AlreadyLoggedIn");
    return (rail_bool(false) & 0xFFFFFF00u) | (a.has_flag ? a.flag : 1u);
  }
  RailID GetRailID() override { return RailID(ask("PlayerService", 0, "GetRailID").u64); }
};

class UsersHelper : public IRailUsersHelper {
 public:
  RailResult AsyncGetUsersInfo(const RailArray<RailID>& rail_ids, const RailString& user_data) override {
    // The ids are logged one argument each, after their count and capacity.
    SimArg list[16];
    uint32_t n = 0;
    SimArg count = blank_arg(SIM_ARG_U32);
    count.u32 = rail_ids.size();
    list[n++] = count;
    for (uint32_t i = 0; i < rail_ids.size() && n < 15; ++i) list[n++] = id_arg(rail_ids[i].get_id());
    list[n++] = text_arg(user_data);
    SimAnswer a;
    sim_call("UsersService", 0, "AsyncGetUsersInfo", list, n, &a);
    deliver_events_during_call();
    return a.result;
  }
};

class Friends : public IRailFriends {
 public:
  RailResult AsyncShowFriendsWindow(int32_t options, const RailString& user_data) override {
    return ask("FriendsService", 0, "AsyncShowFriendsWindow", i32_arg(options), text_arg(user_data)).result;
  }
};

Player* g_player = 0;
UsersHelper* g_users = 0;
Friends* g_friends = 0;

}  // namespace

namespace rail_sim {

IRailPlayer* player_service() {
  if (g_player == 0) g_player = new Player();
  return g_player;
}
IRailUsersHelper* users_service() {
  if (g_users == 0) g_users = new UsersHelper();
  return g_users;
}
IRailFriends* friends_service() {
  if (g_friends == 0) g_friends = new Friends();
  return g_friends;
}

}  // namespace rail_sim
