// Achievements: their share of shutdown.
#include "core/subsystems.h"

void achievements_delete_listener() {}
void achievements_dispose_local() {}
void achievements_dispose_others() {}
void achievements_forget() {}
