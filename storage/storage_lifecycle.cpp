// Cloud storage: its share of shutdown. No StorageFile outlives an export, so
// only the service is forgotten: the file exports then answer as before
// railInitStorage.
#include "core/subsystems.h"
#include "storage/storage_state.h"

void storage_forget() { g_storage_service = nullptr; }
