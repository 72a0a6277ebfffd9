// railStorageDelete: removes a named file from the SDK's storage.
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/sdk/rail_storage.h"
#include "storage/storage_state.h"

KESTRANE_EXPORT double railStorageDelete(const char* name) {
  return guarded(0.0, [&] {
    if (g_storage_service == nullptr) return -1.0;
    const rail::RailString file_name(arg_text(name));
    return accepted(g_storage_service->RemoveFile(file_name));
  });
}
