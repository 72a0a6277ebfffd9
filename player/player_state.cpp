#include "player/player_state.h"

rail::FriendsService* g_friends_service = nullptr;
rail::UsersService* g_users_service = nullptr;
gms_helper::UserRailEvent* g_user_listener = nullptr;
ResultBuffer g_player_id_text;
