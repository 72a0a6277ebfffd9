// Generated from gamemaker/exports.json by scripts/gen-extension; edit the table, not this file.
// The msgType of each async event, named as the game's constants name it.
#pragma once

namespace msg_type {

constexpr double kPlatformState = 1000;  // rail_msg_platform_state, from SDK event 2
constexpr double kAchievementsLoaded = 2001;  // rail_msg_achievements_loaded, from SDK event 2101
constexpr double kAchievementsStored = 2002;  // rail_msg_achievements_stored, from SDK event 2102
constexpr double kGlobalAchievementsLoaded = 2003;  // rail_msg_global_achievements_loaded, from SDK event 2103
constexpr double kStatsLoaded = 3001;  // rail_msg_stats_loaded, from SDK event 2001
constexpr double kStatsStored = 3002;  // rail_msg_stats_stored, from SDK event 2002
constexpr double kGlobalStatsLoaded = 3003;  // rail_msg_global_stats_loaded, from SDK event 2004
constexpr double kPlayersOnline = 3004;  // rail_msg_players_online, from SDK event 2003
constexpr double kLeaderboardLoaded = 4001;  // rail_msg_leaderboard_loaded, from SDK event 2201
constexpr double kLeaderboardUploaded = 4002;  // rail_msg_leaderboard_uploaded, from SDK event 2203
constexpr double kLeaderboardEntries = 4003;  // rail_msg_leaderboard_entries, from SDK event 2202
constexpr double kUserInfo = 5000;  // rail_msg_user_info, from SDK event 13501

}  // namespace msg_type
