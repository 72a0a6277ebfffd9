// Player and users: their share of shutdown.
#include "core/subsystems.h"

void player_delete_listener() {}
void player_forget() {}
