// State of the player and users subsystem. The player service itself is the
// core's (g_player_service), kept at initialisation.
#pragma once

#include "core/rail_listener.h"
#include "core/result_buffer.h"
#include "core/sdk/rail_friends.h"
#include "core/sdk/rail_users.h"


extern rail::FriendsService* g_friends_service;  // taken by the first railShowFriends
extern rail::UsersService* g_users_service;      // taken by setup_users
extern ListenerSlot g_user_listener;
extern ResultBuffer g_player_id_text;  // railGetPlayerId's own buffer
