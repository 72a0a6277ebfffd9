// The global achievement percentages: both exports need the global object and
// a successful global load (2103). When the set-up's load failed, the data is
// therefore never requested again.
#include "achievements/achievements_state.h"
#include "core/export.h"

namespace {

bool global_ready() { return g_global_achievements != nullptr && g_global_achievements_ready; }

}  // namespace

// Answered by event 2103; the request's result is not looked at.
KESTRANE_EXPORT double railUpdateGlobalAchievements() {
  return guarded(-1.0, [] {
    if (!global_ready()) return -1.0;
    g_global_achievements->RequestGlobalAchievements(rail::RailString(""));
    return 1.0;
  });
}

// The percentage as the SDK left it, on the SDK's own scale; 0 when it failed.
KESTRANE_EXPORT double railGetGlobalAchievePercent(const char* name) {
  return guarded(-1.0, [&] {
    if (!global_ready()) return -1.0;
    double percent = 0;
    g_global_achievements->GetGlobalPercent(rail::RailString(arg_text(name)), &percent);
    return percent;
  });
}
