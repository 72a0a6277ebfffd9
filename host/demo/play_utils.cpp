// The session's utilities part: times, platform type and the word filter.
#include "host/demo/session.h"

namespace demo {

void play_utils(Session& s) {
  s.note("the game asks the platform for its times and type");
  sim_answer_u32("UtilsService.GetTimeCountSinceGameLaunch", 95);
  sim_answer_u32("UtilsService.GetTimeCountSinceComputerPowerOn", 86400);
  sim_answer_u32("UtilsService.GetTimeFromServer", 3000000000u);
  sim_answer_i32("UtilsService.GetRailPlatformType", 2);
  s.call("railGetGameLaunchTime");
  s.call("railGetComputerLaunchTime");
  s.call("railGetServerTime");
  s.call("railGetPlatformType");
  s.note("a chat line goes through the sensitive-word filter");
  const char filtered[] = "you are a ****";
  sim_answer_text("UtilsService.DirtyWordsFilter", filtered, sizeof filtered - 1);
  sim_answer_i32("UtilsService.DirtyWordsFilter", 1);
  s.call_text("railFilterBadWords", "you are a noob");
  s.call("railCheckBadWords", "you are a noob");
}

}  // namespace demo
