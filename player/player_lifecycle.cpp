// Player and users: their share of shutdown.
#include "core/subsystems.h"
#include "player/player_state.h"

void player_delete_listener() { g_user_listener.retire(); }

// The services belong to the finalised SDK: a later life takes them anew.
void player_forget() {
  g_friends_service = nullptr;
  g_users_service = nullptr;
}
