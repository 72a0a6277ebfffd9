// Cloud storage: its share of shutdown.
#include "core/subsystems.h"

void storage_forget() {}
