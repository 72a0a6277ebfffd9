// The SDK's utilities service: times, platform type and the sensitive-word
// filter. Only the operations we call are named; the others keep their slots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sdk/rail_types.h"

namespace rail {

// What the word filter hands back: the text, then its verdict number.
struct WordFilterResult {
  RailString text{""};  // starts as the empty text: only its zero
  std::int32_t number = 0;
};

class UtilsService {
 public:
  virtual std::uint32_t GameLaunchTime() = 0;      // 1
  virtual std::uint32_t ComputerLaunchTime() = 0;  // 2
  virtual std::uint32_t ServerTime() = 0;          // 3
  virtual void unused_4() = 0;
  virtual void unused_5() = 0;
  // 6: the flag is one 32-bit argument; the result code is not relied on.
  virtual std::int32_t FilterWords(const RailString& text, std::int32_t flag, WordFilterResult* result) = 0;
  virtual std::int32_t PlatformType() = 0;  // 7
};

#if RAIL_MSVC_ABI
static_assert(offsetof(WordFilterResult, number) == 16, "number right after the SDK text's four fields");
static_assert(sizeof(WordFilterResult) == 20, "word-filter result: text and number");
#endif

}  // namespace rail
