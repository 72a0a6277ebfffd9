// railStorageWrite: creates a named file from the first bytes of a text.
#include <cstdint>
#include <cstring>

#include "core/export.h"
#include "core/safe_convert.h"
#include "core/sdk/rail_storage.h"
#include "storage/scoped_storage_file.h"
#include "storage/storage_state.h"

namespace {

// The byte count to write: the size with its fraction dropped, never more
// than the data holds with its terminating zero (nothing past it is ours to
// read). NaN and negative sizes write nothing.
std::uint32_t write_count(const char* data, double size) {
  const std::uint32_t wanted = to_u32_saturated(size);
  const std::size_t held = std::strlen(data) + 1;
  return held < wanted ? static_cast<std::uint32_t>(held) : wanted;
}

}  // namespace

KESTRANE_EXPORT double railStorageWrite(const char* name, const char* data, double size) {
  return guarded(0.0, [&] {
    if (g_storage_service == nullptr) return -1.0;
    const rail::RailString file_name(arg_text(name));
    std::int32_t result = 0;
    rail::StorageFile* created = g_storage_service->CreateForWriting(file_name, &result);
    // A failed create is not touched; a missing file cannot be written.
    if (result != 0 || created == nullptr) return -1.0;
    ScopedStorageFile file(created);
    const char* bytes = arg_text(data);
    std::int32_t write_result = 0;
    const std::uint32_t written = file->Write(bytes, write_count(bytes, size), &write_result);
    if (write_result != 0) return 0.0;
    return static_cast<double>(written);
  });
}
