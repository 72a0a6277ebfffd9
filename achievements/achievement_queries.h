// The two queries that the local player's and other players' exports share.
// Neither looks at the SDK's result code: a failed query reads as 0 or "".
#pragma once

#include <string>

#include "core/sdk/rail_achievements.h"

// 1 when the SDK says achieved, else 0.
double query_has_achieved(rail::PlayerAchievements* achievements, const char* name);
// The SDK's information text up to its first zero; "" when it left it untouched.
std::string query_achievement_info(rail::PlayerAchievements* achievements, const char* name);
