// Where the SDK's MSVC ABI differs from what g++ does by itself. The test of
// the 32-bit Windows build is made here, once; every SDK header that lays a
// class or record out differently under it asks RAIL_MSVC_ABI.
//  - A member function returning a class value (RailID) takes a hidden pointer
//    to the result as its first stack argument and returns that pointer
//    (PlayerService::QueryLocalId, rail_player.h).
//  - A virtual destructor takes one slot: the deleting destructor, which gets
//    a flag (1 = free the memory). g++ would give it two slots. This holds for
//    the SDK's objects (LeaderboardHandle, rail_leaderboards.h) and for its
//    value types (RailArray, RailBaseString), whose one virtual operation it is.
//  - Records are packed to 4 bytes (a double inside a record starts at the
//    next multiple of 4).
// Natively (the Itanium ABI on both sides) the plain declarations match by
// construction. Everything else of the SDK's interfaces is the same in both:
// g++ on MinGW already passes `this` in ECX and the callee pops the arguments.
#pragma once

#include <new>

#if defined(_WIN32) && defined(__i386__)
#define RAIL_MSVC_ABI 1
#else
#define RAIL_MSVC_ABI 0
#endif

namespace rail {

// The one virtual operation of the SDK's value types: their deleting destructor.
template <class Derived>
class RailDeletable {
 public:
#if RAIL_MSVC_ABI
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

// Destroys an SDK object through its virtual destructor, as the SDK expects
// of objects it hands out for good (not through Dispose).
template <class SdkObject>
void delete_sdk_object(SdkObject* object) {
#if RAIL_MSVC_ABI
  object->DeletingDestructor(1);
#else
  delete object;
#endif
}

}  // namespace rail
