#include "utils/utils_service.h"

#include "core/core_state.h"
#include "core/rail_helper.h"

rail::UtilsService* current_utils_service() {
  if (!g_rail_initialized) return nullptr;
  rail::RailFactory* factory = get_rail_factory();
  return factory != nullptr ? factory->Utils() : nullptr;
}
