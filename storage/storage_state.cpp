/*
 * Defines the service pointer and the text buffer that the storage exports share.
 */
#include "storage/storage_state.h"

rail::StorageService* g_storage_service = nullptr;
ResultBuffer g_storage_read_text;
