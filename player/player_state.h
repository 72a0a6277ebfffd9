// State of the player and users subsystem. The player service itself is the
// core's (g_player_service), kept at initialisation.
#pragma once

#include "core/result_buffer.h"
#include "core/sdk/rail_friends.h"
#include "core/sdk/rail_users.h"

namespace gms_helper {
class UserRailEvent;
}

extern rail::FriendsService* g_friends_service;  // taken by the first railShowFriends
extern rail::UsersService* g_users_service;      // taken by setup_users
extern gms_helper::UserRailEvent* g_user_listener;
extern ResultBuffer g_player_id_text;  // railGetPlayerId's own buffer
