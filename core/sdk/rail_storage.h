// The SDK's storage service and the files it opens and creates. Only the
// operations we call are named; the others keep their slots.
#pragma once

#include <cstdint>

#include "core/sdk/rail_types.h"

namespace rail {

class StorageFile {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
  virtual void unused_3() = 0;
  virtual void unused_4() = 0;
  // 5: reads from the start of the file; the count it returns is not relied on.
  virtual std::uint32_t Read(void* buffer, std::uint32_t bytes, std::int32_t* result) = 0;
  virtual std::uint32_t Write(const void* data, std::uint32_t bytes, std::int32_t* result) = 0;  // 6
  virtual void unused_7() = 0;
  virtual void unused_8() = 0;
  virtual std::int32_t GetSize() = 0;  // 9
  virtual void Close() = 0;            // 10
};

class StorageService {
 public:
  virtual void unused_1() = 0;
  virtual StorageFile* OpenForReading(const RailString& name, std::int32_t* result) = 0;    // 2
  virtual StorageFile* CreateForWriting(const RailString& name, std::int32_t* result) = 0;  // 3
  virtual std::uint8_t IsFileExist(const RailString& name) = 0;                       // 4: only AL is defined
  virtual void unused_5() = 0;
  virtual std::int32_t RemoveFile(const RailString& name) = 0;  // 6
};

}  // namespace rail
