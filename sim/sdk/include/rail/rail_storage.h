// rail SDK stand-in: storage files.
#ifndef RAIL_STORAGE_H
#define RAIL_STORAGE_H

#include "rail/rail_component.h"

namespace rail {

class IRailFile : public IRailComponent {
 public:
  virtual RailResult GetFilename(RailString* name) = 0;
  virtual RailResult GetLastError() = 0;
  virtual uint32_t Read(void* buff, uint32_t bytes_to_read, RailResult* result) = 0;
  virtual uint32_t Write(const void* buff, uint32_t bytes_to_write, RailResult* result) = 0;
  virtual RailResult AsyncRead(uint32_t bytes_to_read, const RailString& user_data) = 0;
  virtual RailResult AsyncWrite(const void* buff, uint32_t bytes_to_write, const RailString& user_data) = 0;
  virtual int32_t GetSize() = 0;
  virtual void Close() = 0;
};

class IRailStorageHelper {
 public:
  virtual IRailFile* CreateFileInCloud(const RailString& filename) = 0;
  virtual IRailFile* OpenFile(const RailString& filename, RailResult* result) = 0;
  virtual IRailFile* CreateFile(const RailString& filename, RailResult* result) = 0;
  virtual RailBool IsFileExist(const RailString& filename) = 0;
  virtual RailResult ListFiles(RailArray<RailString>* filelist) = 0;
  virtual RailResult RemoveFile(const RailString& filename) = 0;
};

}  // namespace rail

#endif
