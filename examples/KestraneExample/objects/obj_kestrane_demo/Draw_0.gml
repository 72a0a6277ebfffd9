/// @description Every subsystem's state, and the keys.
var init_text = init_result == rail_ok ? "ready" : (init_result == rail_init_failed ? "failed: rail_api.dll missing or the SDK failed" : "restart");
var lines = [
    "Kestrane example",
    "railInitialize: " + string(init_result) + " (" + init_text + ")",
    "player " + player_id + "  " + player_name + "  " + (logged_in == 1 ? "logged in" : (logged_in == 0 ? "not logged in" : "")),
    "achievements (" + (achievements_ready ? "loaded" : "loading") + "):"
];
for (var i = 0; i < array_length(achievement_lines); i++) {
    lines[array_length(lines)] = achievement_lines[i];
}
lines[array_length(lines)] = "statistic " + stat_name + ": " + string(stat_value);
lines[array_length(lines)] = "players online: " + players_online;
lines[array_length(lines)] = "leaderboard " + board + ": " + board_state;
for (var i = 0; i < array_length(board_entries); i++) {
    var entry = board_entries[i];
    lines[array_length(lines)] = "  " + string(entry.rank) + ". " + entry.player_id + "  " + string(entry.value) + "  " + entry.extra_info;
}
lines[array_length(lines)] = "cloud save: " + save_state;
lines[array_length(lines)] = "word filter: " + filter_state;
lines[array_length(lines)] = "last: " + last_event;
lines[array_length(lines)] = "";
lines[array_length(lines)] = "Up/Down choose  A mark  C clear  S store  K kill+1  O online";
lines[array_length(lines)] = "L load board  U upload  D download 1-10  W cloud save  F filter";

draw_set_colour(c_white);
for (var i = 0; i < array_length(lines); i++) {
    draw_text(16, 16 + i * 20, lines[i]);
}
