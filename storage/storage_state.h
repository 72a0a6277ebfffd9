// Process-wide state of cloud storage.
#pragma once

#include "core/result_buffer.h"

namespace rail {
class StorageService;
}

// Set by railInitStorage; the file exports answer -1 or "" while it is null.
extern rail::StorageService* g_storage_service;
// The text railStorageRead returns.
extern ResultBuffer g_storage_read_text;
