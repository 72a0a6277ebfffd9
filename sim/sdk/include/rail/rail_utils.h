// rail SDK stand-in: utilities and the sensitive-word filter.
#ifndef RAIL_UTILS_H
#define RAIL_UTILS_H

#include "rail/rail_array.h"

namespace rail {

struct RailDirtyWordsCheckResult {
  RailString replace_string;
  int32_t dirty_type;
};

class IRailUtils {
 public:
  virtual uint32_t GetTimeCountSinceGameLaunch() = 0;
  virtual uint32_t GetTimeCountSinceComputerPowerOn() = 0;
  virtual uint32_t GetTimeFromServer() = 0;
  virtual RailResult AsyncGetImageData(const RailString& image_path, uint32_t scale_w, uint32_t scale_h,
                                       const RailString& user_data) = 0;
  virtual void GetErrorString(RailResult result, RailString* error_string) = 0;
  // The flag is passed as one 32-bit argument.
  virtual RailResult DirtyWordsFilter(const RailString& words, int32_t replace_sensitive,
                                      RailDirtyWordsCheckResult* check_result) = 0;
  virtual int32_t GetRailPlatformType() = 0;
};

#if defined(_MSC_VER)
static_assert(offsetof(RailDirtyWordsCheckResult, dirty_type) == 16, "number right after the text");
#endif

}  // namespace rail

#endif
