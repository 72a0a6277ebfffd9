// The places where the SDK's MSVC ABI differs from what g++ does by itself,
// spelled out for the 32-bit Windows build:
//  - a member function returning a class value (RailID) takes a hidden pointer
//    to the result as its first stack argument and returns that pointer;
//  - a virtual destructor takes one slot: the deleting destructor, which gets a
//    flag (1 = free the memory). g++ would give it two slots. This holds for
//    the SDK's objects (LeaderboardHandle) and for its value types
//    (RailArray, RailBaseString), whose one virtual operation it is.
// Natively (Itanium ABI on both sides) the plain declarations match by
// construction. Everything else of the SDK's interfaces is the same in both:
// g++ on MinGW already passes `this` in ECX and the callee pops the arguments.
#pragma once

#include <cstdint>
#include <new>

#include "core/sdk/rail_id_type.h"

namespace rail {

template <class T>
class RailBaseString;
using RailString = RailBaseString<char>;

// The one virtual operation of the SDK's value types: their deleting destructor.
template <class Derived>
class RailDeletable {
 public:
#if defined(_WIN32) && defined(__i386__)
  virtual void* DeletingDestructor(unsigned int flags) {
    Derived* self = static_cast<Derived*>(this);
    self->~Derived();
    if ((flags & 1) != 0) ::operator delete(self);
    return self;
  }

 protected:
  ~RailDeletable() = default;
#else
  virtual ~RailDeletable() = default;
#endif
};

class PlayerService {
 public:
  virtual std::uint8_t QueryLoginState() = 0;  // 1: only AL is defined
#if defined(_WIN32) && defined(__i386__)
  virtual RailID* QueryLocalId(RailID* result) = 0;  // 2
#else
  virtual RailID QueryLocalId() = 0;  // 2
#endif
};

inline RailID query_local_id(PlayerService* service) {
#if defined(_WIN32) && defined(__i386__)
  RailID id;
  service->QueryLocalId(&id);
  return id;
#else
  return service->QueryLocalId();
#endif
}

class LeaderboardEntries;
struct LeaderboardUploadRecord;

class LeaderboardHandle {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
#if defined(_WIN32) && defined(__i386__)
  virtual void* DeletingDestructor(unsigned int flags) = 0;  // 3
#else
  virtual ~LeaderboardHandle() = default;  // 3 (and its Itanium twin)
#endif
  virtual void unused_4() = 0;
  virtual void unused_5() = 0;
  virtual std::int32_t RequestLeaderboard(const RailString& tag) = 0;  // 6
  virtual void unused_7() = 0;
  virtual LeaderboardEntries* CreateEntries() = 0;  // 8
  virtual std::int32_t UploadEntry(const LeaderboardUploadRecord* record, const RailString& tag) = 0;  // 9
};

// Destroys a handle through its virtual destructor (not Dispose).
inline void delete_leaderboard_handle(LeaderboardHandle* handle) {
#if defined(_WIN32) && defined(__i386__)
  handle->DeletingDestructor(1);
#else
  delete handle;
#endif
}

}  // namespace rail
