// The utilities service is fetched afresh from the factory at every call that
// needs it and never kept.
#pragma once

#include "core/sdk/rail_utils.h"

// Null when the extension is not initialised or the factory cannot be had.
rail::UtilsService* current_utils_service();
