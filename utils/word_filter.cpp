// The SDK's sensitive-word filter: one call, whose text railFilterBadWords
// keeps and whose verdict number railCheckBadWords keeps.
#include <cstdint>
#include <string>

#include "core/core_state.h"
#include "core/export.h"
#include "core/result_buffer.h"
#include "utils/utils_service.h"

ResultBuffer g_filter_text;

namespace {

// The flag both exports pass with every text.
constexpr std::int32_t kFilterFlag = 1;

struct FilterOutcome {
  bool ran = false;  // false without a utilities service
  std::string text;  // up to the result text's first zero
  std::int32_t number = 0;
};

// Whatever the SDK left in the record is used; its result code is not.
FilterOutcome filter_words(const char* text) {
  const rail::RailString input(arg_text(text));
  rail::WordFilterResult result;
  FilterOutcome outcome;
  rail::UtilsService* utils = current_utils_service();
  if (utils == nullptr) return outcome;
  utils->FilterWords(input, kFilterFlag, &result);
  outcome.ran = true;
  outcome.text = std::string(result.text.view());
  outcome.number = result.number;
  return outcome;
}

}  // namespace

KESTRANE_EXPORT const char* railFilterBadWords(const char* text) {
  return guarded(g_filter_text.clear(), [&] {
    g_filter_text.clear();
    if (!g_rail_initialized) return g_filter_text.c_str();
    return g_filter_text.set(filter_words(text).text);
  });
}

KESTRANE_EXPORT double railCheckBadWords(const char* text) {
  return guarded(-1.0, [&] {
    if (!g_rail_initialized) return -1.0;
    // Without a service no verdict was given: not a clean 0.
    const FilterOutcome outcome = filter_words(text);
    return outcome.ran ? static_cast<double>(outcome.number) : -1.0;
  });
}
