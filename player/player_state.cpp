#include "player/player_state.h"

#include "player/user_listener.h"

rail::FriendsService* g_friends_service = nullptr;
rail::UsersService* g_users_service = nullptr;
ListenerSlot g_user_listener(&gms_helper::on_user_event);
ResultBuffer g_player_id_text;
