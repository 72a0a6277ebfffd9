// Utilities service.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class Utils : public IRailUtils {
 public:
  uint32_t GetTimeCountSinceGameLaunch() override { return ask("UtilsService", 0, "GetTimeCountSinceGameLaunch").u32; }
  uint32_t GetTimeCountSinceComputerPowerOn() override {
    return ask("UtilsService", 0, "GetTimeCountSinceComputerPowerOn").u32;
  }
  uint32_t GetTimeFromServer() override { return ask("UtilsService", 0, "GetTimeFromServer").u32; }
  RailResult AsyncGetImageData(const RailString& image_path, uint32_t scale_w, uint32_t scale_h,
                               const RailString& user_data) override {
    return ask("UtilsService", 0, "AsyncGetImageData", text_arg(image_path), u32_arg(scale_w), u32_arg(scale_h),
               text_arg(user_data))
        .result;
  }
  void GetErrorString(RailResult result, RailString* error_string) override {
    put_text(error_string, ask("UtilsService", 0, "GetErrorString", i32_arg(result)));
  }
  RailResult DirtyWordsFilter(const RailString& words, int32_t replace_sensitive,
                              RailDirtyWordsCheckResult* check_result) override {
    SimAnswer a = ask("UtilsService", 0, "DirtyWordsFilter", text_arg(words), i32_arg(replace_sensitive));
    if (check_result != 0) {
      put_text(&check_result->replace_string, a);
      if (a.i32 != 0) check_result->dirty_type = a.i32;
    }
    return a.result;
  }
  int32_t GetRailPlatformType() override { return ask("UtilsService", 0, "GetRailPlatformType").i32; }
};

Utils* g_utils = 0;

}  // namespace

namespace rail_sim {

IRailUtils* utils_service() {
  if (g_utils == 0) g_utils = new Utils();
  return g_utils;
}

}  // namespace rail_sim
