// rail SDK stand-in: basic definitions.
// Written as the SDK's vendor would write its headers for MSVC: ordinary C++
// classes with virtual functions, no standard library.
#ifndef RAIL_DEFINE_H
#define RAIL_DEFINE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_MSC_VER)
// Exports are listed in the library's .def file.
#define RAIL_API extern "C"
extern "C" __declspec(dllimport) void* __stdcall GetProcessHeap(void);
extern "C" __declspec(dllimport) void* __stdcall HeapAlloc(void* heap, unsigned long flags, size_t bytes);
extern "C" __declspec(dllimport) int __stdcall HeapFree(void* heap, unsigned long flags, void* block);
#else
#define RAIL_API extern "C" __attribute__((visibility("default")))
// The stand-in's native build keeps its process heap in C's allocator.
void* GetProcessHeap();
void* HeapAlloc(void* heap, unsigned long flags, size_t bytes);
int HeapFree(void* heap, unsigned long flags, void* block);
#endif

#define RAIL_HEAP_ZERO_MEMORY 0x00000008

namespace rail {

typedef int32_t RailResult;
enum { kSuccess = 0, kFailure = 1 };

// MSVC defines only AL of a bool result. This stand-in returns its bool
// results as 32 bits whose upper bytes are junk, so a caller that reads more
// than AL is caught.
typedef uint32_t RailBool;
inline RailBool rail_bool(bool value) { return 0x5A5A5A00u | (value ? 1u : 0u); }

class RailID {
 public:
  RailID() : id_(0) {}
  explicit RailID(uint64_t id) : id_(id) {}
  uint64_t get_id() const { return id_; }
  void set_id(uint64_t id) { id_ = id; }

 private:
  uint64_t id_;
};

typedef RailID RailGameID;

}  // namespace rail

#endif
