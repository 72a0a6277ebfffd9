// State of the achievements subsystem: the local player's and the global
// objects with their readiness, and other players' objects by id text.
#pragma once

#include <map>
#include <string>

#include "core/rail_listener.h"
#include "core/result_buffer.h"
#include "core/sdk/rail_achievements.h"


// Its existence marks that set-up has run.
extern ListenerSlot g_achievement_listener;
extern rail::AchievementService* g_achievement_service;
extern rail::PlayerAchievements* g_player_achievements;
extern rail::GlobalAchievements* g_global_achievements;
// Set by a successful 2101 (any player's) and 2103.
extern bool g_achievements_ready;
extern bool g_global_achievements_ready;
extern ResultBuffer g_achieve_info_text;  // railGetAchieveInfo's own buffer

// Keyed by the id text exactly as the game passed it, compared byte-wise:
// "0123" and "123" are two players' entries.
extern std::map<std::string, rail::PlayerAchievements*> g_other_achievements;
extern ResultBuffer g_other_achieve_info_text;  // railGetOtherAchieveInfo's own buffer
