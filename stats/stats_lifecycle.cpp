// Statistics: their share of shutdown.
#include "core/subsystems.h"

void stats_delete_listener() {}
void stats_dispose_local() {}
void stats_dispose_others() {}
void stats_forget() {}
