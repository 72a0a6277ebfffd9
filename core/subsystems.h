// Each subsystem's share of shutdown, called by railFinalize in its fixed
// order (teardown_rail), and its return to the state before set-up once the
// SDK has been finalised, so that a later railInitialize starts afresh.
#pragma once

// teardown_rail, step 1: the listeners after the platform's, in this order.
void player_delete_listener();
void achievements_delete_listener();
void stats_delete_listener();
void leaderboards_delete_listener();
// Step 2: the local and global objects.
void achievements_dispose_local();
void stats_dispose_local();
// Step 3: every entries object, then every handle.
void leaderboards_dispose_all();
// Steps 4 and 5: other players' objects.
void achievements_dispose_others();
void stats_dispose_others();

// After RailFinalize: stored services and readiness are forgotten.
void player_forget();
void achievements_forget();
void stats_forget();
void leaderboards_forget();
void storage_forget();
