// railInitStorage: takes the storage service once the SDK is initialised.
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "storage/storage_state.h"

KESTRANE_EXPORT double railInitStorage() {
  guarded_void([] {
    if (!g_rail_initialized || g_storage_service != nullptr) return;
    rail::RailFactory* factory = get_rail_factory();
    if (factory != nullptr) g_storage_service = factory->Storage();
  });
  return 0;
}
