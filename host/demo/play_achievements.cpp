// The session's achievements part: set up and loaded, one marked, progressed
// and stored, the global percentages, and a friend's achievements.
#include <cstring>

#include "host/demo/session.h"

namespace demo {

namespace {

SimEvent answer(std::int32_t id, const char* tag = "") {
  SimEvent e{};
  e.event_id = id;
  e.tag.data = tag;
  e.tag.length = static_cast<std::uint32_t>(std::strlen(tag));
  return e;
}

}  // namespace

void play_achievements(Session& s) {
  s.note("achievements are set up; until the load arrives they are not ready");
  s.call("railInitAcheivements");
  s.call("railHasAchieved", "FIRST_WIN");
  s.queue(answer(2101));
  s.queue(answer(2103));
  s.fire();

  s.note("one is read, marked, another progressed, and both are stored");
  const char* info = "{\"name\":\"FIRST_WIN\",\"unlocked\":false}";
  sim_answer_text("PlayerAchievements.GetAchievementInfo", info, static_cast<std::uint32_t>(std::strlen(info)));
  s.call_text("railGetAchieveInfo", "FIRST_WIN");
  s.call("railMarkAchieved", "FIRST_WIN");
  sim_answer_flag("PlayerAchievements.HasAchieved", 1);
  s.call("railHasAchieved", "FIRST_WIN");
  s.call("railProgressAchievement", "COLLECTOR", 7.9, 20);
  s.call("railSyncAchievement");
  s.queue(answer(2102));
  s.fire();

  s.note("global percentages are refreshed and read");
  s.call("railUpdateGlobalAchievements");
  s.queue(answer(2103));
  s.fire();
  sim_answer_f64("GlobalAchievements.GetGlobalAchievedPercent", 12.5);
  s.call("railGetGlobalAchievePercent", "FIRST_WIN");

  s.note("a friend's achievements are loaded and read");
  s.call("railLoadOtherAchieveInfo", "076561198000000077");
  s.queue(answer(2101, "076561198000000077"));
  s.fire();
  s.call("railHasOtherAchieved", "076561198000000077", "FIRST_WIN");
  const char* friend_info = "{\"name\":\"FIRST_WIN\",\"unlocked\":true}";
  sim_answer_text("PlayerAchievements.GetAchievementInfo", friend_info,
                  static_cast<std::uint32_t>(std::strlen(friend_info)));
  s.call_text("railGetOtherAchieveInfo", "076561198000000077", "FIRST_WIN");
  s.note("the same id written without its leading zero was never loaded");
  s.call("railHasOtherAchieved", "76561198000000077", "FIRST_WIN");
}

}  // namespace demo
