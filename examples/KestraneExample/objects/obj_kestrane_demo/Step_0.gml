/// @description Lets the SDK deliver its answers, then the keys.
// The answers are posted during this call; the Async - Social event runs
// later in this step and hands them to the handlers.
railFireEvents();

if (keyboard_check_pressed(vk_up) || keyboard_check_pressed(vk_down)) {
    var count = array_length(achievement_names);
    achievement_selected = (achievement_selected + (keyboard_check_pressed(vk_down) ? 1 : count - 1)) mod count;
    refresh_achievements();
}
if (keyboard_check_pressed(ord("A"))) {  // mark the selected achievement
    railMarkAchieved(achievement_names[achievement_selected]);
    refresh_achievements();
}
if (keyboard_check_pressed(ord("C"))) {  // clear it
    railClearAchievement(achievement_names[achievement_selected]);
    refresh_achievements();
}
if (keyboard_check_pressed(ord("S"))) {  // store the achievements
    railSyncAchievement();
}
if (keyboard_check_pressed(ord("K"))) {  // one more kill, stored
    if (railSetStatValue(stat_name, stat_value + 1) == 1) {
        stat_value = railGetStatValue(stat_name);
        railUpdateStats();
    }
}
if (keyboard_check_pressed(ord("O"))) {  // players online
    railGetPlayersOnline();
}
if (keyboard_check_pressed(ord("L"))) {  // open the leaderboard again
    railLoadLeaderboard(board);
}
if (keyboard_check_pressed(ord("U"))) {  // upload a score: the best one is kept
    railSetLeaderboardEntryBest(board, irandom_range(100, 2000), "");
}
if (keyboard_check_pressed(ord("D"))) {  // download ranks 1 to 10
    railLoadLeaderboardRange(board, 1, 10, 0);
}
if (keyboard_check_pressed(ord("W"))) {  // write the cloud save and read it back
    var data = "level=3;coins=" + string(irandom(999));
    var written = railStorageWrite(save_file, data, string_byte_length(data));
    save_state = "wrote " + string(written) + " bytes, read back \"" + railStorageRead(save_file) + "\"";
}
if (keyboard_check_pressed(ord("F"))) {  // the word filter
    filter_state = "\"" + railFilterBadWords(filter_sample) + "\" (" + string(railCheckBadWords(filter_sample)) + " found)";
}
