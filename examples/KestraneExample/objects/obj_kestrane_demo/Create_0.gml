/// @description The platform starts. The pages (obj_demo_*) set up and show a subsystem each.
// Your game's id on the platform, and the "id" of Kestrane's async events:
// a number that no other extension of the game uses for its own.
game_id = "2000123";
async_id = 5117;

pages = ["Player", "Achievements", "Statistics", "Leaderboards", "Storage", "Platform"];
shown_page = 0;  // each obj_demo_* draws and takes keys only while its page is shown
platform_state = "no change reported";

// In an IDE run (GameMaker Studio 1.4: if (debug_mode)) the development
// backend plays the platform as the Included File example-profile.ini
// describes, so the game runs without the platform's client
// (docs/dev-backend.md). A built game never takes it. When it refuses (0),
// the debugger output says why, and Kestrane goes on as without the call.
dev_backend = false;  // whether the development backend plays the platform
if (GM_build_type == "run") dev_backend = demo_result("railUseDevBackend", railUseDevBackend("example-profile.ini")) == rail_ok;

// A 64-bit runner never gets as far as a result: it refuses Kestrane.dll at
// this first call ("Machine type mismatch", docs/troubleshooting.md).
init_result = demo_result("railInitialize", kestrane_initialize(game_id, async_id));
switch (init_result) {
    case rail_ok:
        init_text = "ready";
        break;
    case rail_init_failed:
        // The game goes on without the platform: the pages show "not initialised".
        init_text = "no SDK: rail_api.dll is not next to the game's executable, or the SDK failed to start";
        if (GM_build_type == "run") init_text += " (an IDE run: railUseDevBackend refused? the debugger output says why)";
        init_text += "; see docs/troubleshooting.md";
        break;
    case rail_init_restart:
        // A built game not started through the platform's client quits at
        // once: the client starts it again itself. An IDE run stays.
        if (dev_backend) {
            // The development backend's own reasons: a game id other than
            // its profile's [game] id, or the profile's restart = yes.
            init_text = "the development backend asks for a restart: is game_id (" + game_id
                + ") the [game] id of example-profile.ini? Is restart = yes in its [faults]?";
        } else {
            init_text = "the platform asks for a restart: start the game through the platform's client";
        }
        if (GM_build_type != "run") game_end();
        break;
    default:
        init_text = "unexpected: railInitialize answers 1, -2 or -3";
}

// The platform's state values are its own: any change is a reason to look
// again (obj_demo_player reads the login state anew).
kestrane_on(rail_msg_platform_state, function(state, fields) {
    demo_event(rail_msg_platform_state, state, fields);
    platform_state = string(state);
});
