// Storage service and its files.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class File : public Component<IRailFile> {
 public:
  File() : Component("StorageFile") {}
  RailResult GetFilename(RailString* name) override {
    SimAnswer a = ask(kind_, number_, "GetFilename");
    put_text(name, a);
    return a.result;
  }
  RailResult GetLastError() override { return ask(kind_, number_, "GetLastError").result; }
  uint32_t Read(void* buff, uint32_t bytes_to_read, RailResult* result) override {
    SimAnswer a = ask(kind_, number_, "Read", u32_arg(bytes_to_read));
    uint32_t n = 0;
    if (buff != 0 && a.has_text) {
      n = a.text_len < bytes_to_read ? a.text_len : bytes_to_read;
      rail_copy_bytes(buff, a.text, n);
    }
    if (result != 0) *result = a.result;
    return n;
  }
  uint32_t Write(const void* buff, uint32_t bytes_to_write, RailResult* result) override {
    SimAnswer a = ask(kind_, number_, "Write", bytes_arg(buff, bytes_to_write), u32_arg(bytes_to_write));
    if (result != 0) *result = a.result;
    return a.u32;
  }
  RailResult AsyncRead(uint32_t bytes_to_read, const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRead", u32_arg(bytes_to_read), text_arg(user_data)).result;
  }
  RailResult AsyncWrite(const void* buff, uint32_t bytes_to_write, const RailString& user_data) override {
    return ask(kind_, number_, "AsyncWrite", bytes_arg(buff, bytes_to_write), text_arg(user_data)).result;
  }
  int32_t GetSize() override { return ask(kind_, number_, "GetSize").i32; }
  void Close() override { ask(kind_, number_, "Close"); }
};

class StorageHelper : public IRailStorageHelper {
 public:
  IRailFile* CreateFileInCloud(const RailString& filename) override {
    if (ask("StorageService", 0, "CreateFileInCloud", text_arg(filename)).null_object) return 0;
    return new File();
  }
  IRailFile* OpenFile(const RailString& filename, RailResult* result) override {
    return open("OpenFile", filename, result);
  }
  IRailFile* CreateFile(const RailString& filename, RailResult* result) override {
    return open("CreateFile", filename, result);
  }
  RailBool IsFileExist(const RailString& filename) override {
    SimAnswer a = ask("StorageService", 0, "IsFileExist", text_arg(filename));
    return rail_bool(a.has_flag && a.flag != 0);
  }
  RailResult ListFiles(RailArray<RailString>*) override { return ask("StorageService", 0, "ListFiles").result; }
  RailResult RemoveFile(const RailString& filename) override {
    return ask("StorageService", 0, "RemoveFile", text_arg(filename)).result;
  }

 private:
  static IRailFile* open(const char* op, const RailString& filename, RailResult* result) {
    SimAnswer a = ask("StorageService", 0, op, text_arg(filename));
    if (result != 0) *result = a.result;
    return a.null_object ? 0 : new File();
  }
};

StorageHelper* g_storage = 0;

}  // namespace

namespace rail_sim {

IRailStorageHelper* storage_service() {
  if (g_storage == 0) g_storage = new StorageHelper();
  return g_storage;
}

}  // namespace rail_sim
