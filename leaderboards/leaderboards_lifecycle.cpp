// Leaderboards: their share of shutdown.
#include "core/subsystems.h"

void leaderboards_delete_listener() {}
void leaderboards_dispose_all() {}
void leaderboards_forget() {}
