// Kestrane's constants, as GML macros: the same names and values as the
// constants of the extension, for projects that prefer a script.
// Generated from gamemaker/exports.json by scripts/gen-extension.

#macro rail_msg_platform_state 1000 // msgType 1000: the platform reports a state change (any time after railInitialize)
#macro rail_msg_achievements_loaded 2001 // msgType 2001: railInitAcheivements (the local player) or railLoadOtherAchieveInfo (another player)
#macro rail_msg_achievements_stored 2002 // msgType 2002: railSyncAchievement
#macro rail_msg_global_achievements_loaded 2003 // msgType 2003: railInitAcheivements or railUpdateGlobalAchievements
#macro rail_msg_stats_loaded 3001 // msgType 3001: railInitStats (the local player) or railLoadOtherStatsInfo (another player)
#macro rail_msg_stats_stored 3002 // msgType 3002: railUpdateStats
#macro rail_msg_global_stats_loaded 3003 // msgType 3003: railInitStats
#macro rail_msg_players_online 3004 // msgType 3004: railGetPlayersOnline
#macro rail_msg_leaderboard_loaded 4001 // msgType 4001: railLoadLeaderboard
#macro rail_msg_leaderboard_uploaded 4002 // msgType 4002: railSetLeaderboardEntryBest or railSetLeaderboardEntryRewrite
#macro rail_msg_leaderboard_entries 4003 // msgType 4003: railLoadLeaderboardRange or railLoadLeaderboardRangePlayer
#macro rail_msg_user_info 5000 // msgType 5000: railGetUserInfo
#macro rail_ok 1 // railInitialize: the SDK is ready; a request export: the SDK accepted the request
#macro rail_refused 0 // a request export: the SDK refused the request
#macro rail_not_ready -1 // the export's precondition is missing: not initialised, subsystem not set up, or data not loaded yet
#macro rail_unknown_name -2 // a leaderboard name or another player's id that was never loaded
#macro rail_init_failed -2 // railInitialize: rail_api.dll is missing or the SDK failed to initialise
#macro rail_init_restart -3 // railInitialize: the platform asks for the game to be restarted through its client
