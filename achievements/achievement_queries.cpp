#include "achievements/achievement_queries.h"

#include <cstdint>

#include "core/export.h"

double query_has_achieved(rail::PlayerAchievements* achievements, const char* name) {
  const rail::RailString sdk_name(arg_text(name));
  std::uint8_t achieved = 0;
  achievements->HasAchieved(sdk_name, &achieved);
  return achieved != 0 ? 1.0 : 0.0;
}

std::string query_achievement_info(rail::PlayerAchievements* achievements, const char* name) {
  const rail::RailString sdk_name(arg_text(name));
  rail::RailString info("");  // the SDK may replace its buffer
  achievements->GetAchievementInfo(sdk_name, &info);
  return std::string(info.view());
}
