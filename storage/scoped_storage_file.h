// A StorageFile lives only within the export that opened or created it: this
// closes it and then gives it back, on every way out of that export.
#pragma once

#include "core/sdk/rail_storage.h"

class ScopedStorageFile {
 public:
  explicit ScopedStorageFile(rail::StorageFile* file) : file_(file) {}
  ScopedStorageFile(const ScopedStorageFile&) = delete;
  ScopedStorageFile& operator=(const ScopedStorageFile&) = delete;
  ~ScopedStorageFile() {
    if (file_ == nullptr) return;
    file_->Close();
    file_->Dispose();
  }

  rail::StorageFile* operator->() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }

 private:
  rail::StorageFile* file_;
};
