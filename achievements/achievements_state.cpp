#include "achievements/achievements_state.h"

#include "achievements/achievement_listener.h"

ListenerSlot g_achievement_listener(&gms_helper::on_achievement_event);
rail::AchievementService* g_achievement_service = nullptr;
rail::PlayerAchievements* g_player_achievements = nullptr;
rail::GlobalAchievements* g_global_achievements = nullptr;
bool g_achievements_ready = false;
bool g_global_achievements_ready = false;
ResultBuffer g_achieve_info_text;

std::map<std::string, rail::PlayerAchievements*> g_other_achievements;
ResultBuffer g_other_achieve_info_text;
