// Which SDK texts that Kestrane built and passed to an operation does it
// still hold? A text is noted by its buffer when an operation sees it; it is
// still held while that buffer is the same live heap block. Only the
// sanitizer's allocator knows that for sure: a freed block sits in its
// quarantine (hundreds of megabytes) before its address can be handed out
// again, and the notes are swept at every operation, so a block freed and
// reused between two sweeps would take far more heap churn than one export
// call makes. Without AddressSanitizer the answer is "unknown".
#include <algorithm>
#include <utility>

#include "sim/backend/backend_state.h"
#include "sim/backend/sim_control.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_HEAP_IS_OBSERVABLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SIM_HEAP_IS_OBSERVABLE 1
#endif

#if defined(SIM_HEAP_IS_OBSERVABLE)
// The sanitizer runtime's allocator queries (GCC ships no header for them).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace sim {

namespace {

#if defined(SIM_HEAP_IS_OBSERVABLE)
// The start of a live heap block of at least `bytes` bytes.
bool live_block(const void* address, std::uint32_t bytes) {
  return __sanitizer_get_ownership(address) != 0 && __sanitizer_get_allocated_size(address) >= bytes;
}

void sweep(State& s) {
  s.texts.erase(std::remove_if(s.texts.begin(), s.texts.end(),
                               [](const std::pair<const void*, std::uint32_t>& t) {
                                 return !live_block(t.first, t.second);
                               }),
                s.texts.end());
}

void note(State& s, const void* buffer, std::uint32_t capacity) {
  for (auto& t : s.texts) {
    if (t.first == buffer) {
      t.second = capacity;
      return;
    }
  }
  s.texts.emplace_back(buffer, capacity);
}
#endif

}  // namespace

void note_texts(const SimArg* args, std::uint32_t nargs) {
#if defined(SIM_HEAP_IS_OBSERVABLE)
  State& s = state();
  sweep(s);
  for (std::uint32_t i = 0; i < nargs; ++i) {
    const SimArg& a = args[i];
    // A text without a buffer of its own (capacity 0) holds nothing; one on
    // the stack or in static storage is no heap block and is not noted.
    if (a.kind != SIM_ARG_TEXT || a.data == nullptr || a.capacity == 0) continue;
    if (live_block(a.data, a.capacity)) note(s, a.data, a.capacity);
  }
#else
  (void)args;
  (void)nargs;
#endif
}

void forget_texts() { state().texts = {}; }

}  // namespace sim

extern "C" int32_t sim_live_texts(void) {
#if defined(SIM_HEAP_IS_OBSERVABLE)
  sim::State& s = sim::state();
  sim::sweep(s);
  return static_cast<int32_t>(s.texts.size());
#else
  return -1;
#endif
}
