// railStorageRead: a named file's content as text, up to its first zero byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/export.h"
#include "core/sdk/rail_storage.h"
#include "storage/scoped_storage_file.h"
#include "storage/storage_state.h"

namespace {

struct FreeBuffer {
  void operator()(char* p) const { std::free(p); }
};

// Fills g_storage_read_text from an opened file; leaves it empty on failure.
void read_content(ScopedStorageFile& file) {
  const std::int32_t size = file->GetSize();
  if (size <= 0) return;
  const std::uint32_t bytes = static_cast<std::uint32_t>(size);
  // Zero-filled, so that a read shorter than the size leaves no stray bytes
  // in the text. A size the process cannot hold reads as nothing, and the
  // file is still closed.
  std::unique_ptr<char[], FreeBuffer> buffer(static_cast<char*>(std::calloc(std::size_t{bytes} + 1u, 1)));
  if (!buffer) return;
  std::int32_t result = 0;
  file->Read(buffer.get(), bytes, &result);
  if (result == 0) g_storage_read_text.set(std::string_view(buffer.get()));
}

}  // namespace

KESTRANE_EXPORT const char* railStorageRead(const char* name) {
  return guarded(g_storage_read_text.clear(), [&] {
    // Emptied first, so that every way below that does not fill it gives "".
    g_storage_read_text.clear();
    if (g_storage_service == nullptr) return g_storage_read_text.c_str();
    const rail::RailString file_name(arg_text(name));
    if (g_storage_service->IsFileExist(file_name) == 0) return g_storage_read_text.c_str();
    std::int32_t result = 0;
    // Whatever the open returned is closed and given back, also when the
    // open reported failure.
    ScopedStorageFile file(g_storage_service->OpenForReading(file_name, &result));
    if (file && result == 0) read_content(file);
    return g_storage_read_text.c_str();
  });
}
