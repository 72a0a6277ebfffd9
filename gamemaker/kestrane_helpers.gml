// Kestrane helpers for GameMaker Studio 2.3.0 and later: what every game
// would otherwise write itself around the extension (docs/helpers.md).
//
//   kestrane_initialize(game_id, async_id)   railInitialize, and the async id kept
//   kestrane_set_async_id(async_id)          the async id, for a game that calls railInitialize itself
//   kestrane_on(msg_type, listener)          a listener of one message type; returns its handle
//   kestrane_off(handle)                     removes a listener or a timeout
//   kestrane_dispatch(async_load)            in the Async - Social event: events to their listeners
//   kestrane_step()                          in the Step event: railFireEvents, then the timeouts
//   kestrane_expect(msg_type, seconds, key)  a timeout for the answer to a request
//   kestrane_upload_score(board, score_value, extra_info, rewrite)  uploads one at a time, told apart by board
//   kestrane_result_name(export_or_msg_type, value)  a result as text, for logs
//   kestrane_leaderboard_entries(name)       a download as an array of structs
//
// Player ids stay decimal strings throughout: a GameMaker real cannot hold
// every 64-bit id, so never real() them.

// A script's top level runs once, before the first room: the helpers' state.
global.__kestrane_async_id = undefined;
global.__kestrane_listeners = {};      // string(msg_type) -> array of {ticket, listener, owner, live}
global.__kestrane_next_ticket = 1;     // handles of listeners and timeouts alike
global.__kestrane_watchdogs = [];      // {ticket, msg_type, key, deadline}, oldest first
global.__kestrane_uploads = [];        // uploads waiting for their turn, oldest first
global.__kestrane_upload = undefined;  // the upload in flight
global.__kestrane_upload_seconds = 30;
global.__kestrane_json_parse = undefined;  // json_parse, where the runtime has it
global.__kestrane_json_probed = false;
global.__kestrane_results = undefined;
global.__kestrane_warned_no_id = false;

/// @function kestrane_initialize(game_id, async_id)
/// @description Calls railInitialize and, when the SDK is ready, keeps
///              async_id as the "id" that tells Kestrane's events from those
///              of other extensions. Listeners registered before stay.
/// @param {string} game_id   the game's id on the platform, as text
/// @param {real}   async_id  the "id" of Kestrane's events: pick a number that no other extension uses
/// @returns {real} rail_ok (1), rail_init_failed (-2) or rail_init_restart (-3)
function kestrane_initialize(game_id, async_id) {
    var result = railInitialize(game_id, async_id);
    if (result == rail_ok) {
        kestrane_set_async_id(async_id);
    }
    return result;
}

/// @function kestrane_set_async_id(async_id)
/// @description For a game that calls railInitialize itself: the number it
///              passed as the second argument, so that kestrane_dispatch
///              knows Kestrane's events.
/// @param {real} async_id  the second argument given to railInitialize
function kestrane_set_async_id(async_id) {
    global.__kestrane_async_id = async_id;
}

/// @function kestrane_on(msg_type, listener)
/// @description Adds a listener of one message type (a rail_msg_* constant);
///              a type may have several, called in the order they were added.
///              A listener is called as listener(msg_value, fields), fields
///              being a struct of the event's keys plus "timeout" (true when
///              the answer timed out, see kestrane_expect). A method made in
///              an instance's event runs with that instance as self, and is
///              dropped once the instance no longer exists.
/// @param {real}     msg_type  the message type
/// @param {function} listener  a function or method
/// @returns {real} the handle for kestrane_off, or -1 when msg_type or listener is unusable
function kestrane_on(msg_type, listener) {
    if (!is_real(msg_type) || is_undefined(listener) || is_string(listener) || is_array(listener)) return -1;
    var entry = {
        ticket: __kestrane_new_ticket(),
        listener: listener,
        owner: __kestrane_owner(listener),
        live: true
    };
    var key = string(msg_type);
    var entries = variable_struct_get(global.__kestrane_listeners, key);
    if (is_undefined(entries)) entries = [];
    entries[array_length(entries)] = entry;
    variable_struct_set(global.__kestrane_listeners, key, entries);
    return entry.ticket;
}

/// @function kestrane_off(handle)
/// @description Removes the listener (from kestrane_on) or the timeout (from
///              kestrane_expect) with this handle. A listener removed while an
///              event is being handed out is not called for it any more.
/// @param {real} handle  what kestrane_on or kestrane_expect returned
/// @returns {bool} whether there was one to remove
function kestrane_off(handle) {
    var keys = variable_struct_get_names(global.__kestrane_listeners);
    for (var k = 0; k < array_length(keys); k++) {
        var entries = variable_struct_get(global.__kestrane_listeners, keys[k]);
        var kept = __kestrane_without_ticket(entries, handle);
        if (array_length(kept) != array_length(entries)) {
            for (var i = 0; i < array_length(entries); i++) {
                if (entries[i].ticket == handle) entries[i].live = false;
            }
            variable_struct_set(global.__kestrane_listeners, keys[k], kept);
            return true;
        }
    }
    var dogs = global.__kestrane_watchdogs;
    var upload = global.__kestrane_upload;
    if (!is_undefined(upload) && upload.ticket == handle) return false;  // the upload queue's own
    global.__kestrane_watchdogs = __kestrane_without_ticket(dogs, handle);
    return array_length(global.__kestrane_watchdogs) != array_length(dogs);
}

/// @function kestrane_is_event(map)
/// @description Whether an Async - Social event's map is one of Kestrane's:
///              its "id" is the async id (kestrane_initialize or
///              kestrane_set_async_id) and it carries a message type. Other
///              extensions post their own maps to the same event.
/// @param {ds_map} map  async_load
/// @returns {bool}
function kestrane_is_event(map) {
    if (is_undefined(global.__kestrane_async_id)) {
        if (!global.__kestrane_warned_no_id) {
            global.__kestrane_warned_no_id = true;
            show_debug_message("kestrane_dispatch: no async id: kestrane_initialize has not succeeded, and kestrane_set_async_id was not called");
        }
        return false;
    }
    var event_id = map[? "id"];
    var msg_type = map[? "msgType"];
    if (!is_real(event_id) || !is_real(msg_type)) return false;
    return event_id == global.__kestrane_async_id;
}

/// @function kestrane_event_struct(map)
/// @description Copies an event's keys into a struct, so that it outlives
///              the Async - Social event (async_load does not).
/// @param {ds_map} map  async_load
/// @returns {struct}
function kestrane_event_struct(map) {
    var fields = {};
    var key = ds_map_find_first(map);
    while (!is_undefined(key)) {
        variable_struct_set(fields, key, map[? key]);
        key = ds_map_find_next(map, key);
    }
    return fields;
}

/// @function kestrane_dispatch(map)
/// @description Call it in the Async - Social event of one object (a
///              persistent controller) with async_load: hands a Kestrane event
///              to the listeners of its message type, ends the timeout that
///              waited for it, and names the leaderboard of an upload's
///              outcome (kestrane_upload_score).
/// @param {ds_map} map  async_load
/// @returns {bool} true when the event was Kestrane's (handled or not), false for another extension's
function kestrane_dispatch(map) {
    if (!kestrane_is_event(map)) return false;
    var msg_type = map[? "msgType"];
    var fields = kestrane_event_struct(map);
    variable_struct_set(fields, "timeout", false);
    var upload = global.__kestrane_upload;
    if (msg_type == rail_msg_leaderboard_uploaded && !is_undefined(upload)) {
        // The one upload in flight is the one this outcome answers.
        global.__kestrane_upload = undefined;
        global.__kestrane_watchdogs = __kestrane_without_ticket(global.__kestrane_watchdogs, upload.ticket);
        variable_struct_set(fields, "name", upload.board);
        variable_struct_set(fields, "value", upload.value);
        __kestrane_deliver(msg_type, map[? "msgValue"], fields);
        __kestrane_upload_next();
    } else {
        __kestrane_answered(msg_type, fields);
        __kestrane_deliver(msg_type, map[? "msgValue"], fields);
    }
    return true;
}

/// @function kestrane_step()
/// @description Call it once every step (Step event) instead of
///              railFireEvents: it lets the SDK deliver its answers, then
///              hands every timeout that ran out to its listeners. Timeouts
///              are checked here only, since an answer that never comes
///              brings no event to kestrane_dispatch.
function kestrane_step() {
    railFireEvents();
    var now = current_time;
    var dogs = global.__kestrane_watchdogs;
    var waiting = [];
    var due = [];
    for (var i = 0; i < array_length(dogs); i++) {
        if (dogs[i].deadline <= now) due[array_length(due)] = dogs[i];
        else waiting[array_length(waiting)] = dogs[i];
    }
    global.__kestrane_watchdogs = waiting;
    for (var i = 0; i < array_length(due); i++) {
        __kestrane_time_out(due[i]);
    }
}

/// @function kestrane_expect(msg_type, seconds, key)
/// @description After a request that returned rail_ok: if no event of
///              msg_type answers it within seconds, its listeners get one
///              made by the helpers, with "msgValue" 0 and "timeout" true
///              (kestrane_step checks the time). key is the "userId"
///              (2001, 3001, 5000) or "name" (4001, 4003) the answer will
///              carry, or undefined to take the next answer of that type.
///              An answer that comes after its timeout is still delivered.
/// @param {real}   msg_type  the message type of the answer
/// @param {real}   seconds   how long to wait
/// @param {string} key       the answer's "userId" or "name", or undefined
/// @returns {real} the handle, for kestrane_off
function kestrane_expect(msg_type, seconds, key) {
    var dog = {
        ticket: __kestrane_new_ticket(),
        msg_type: msg_type,
        key: key,
        deadline: current_time + seconds * 1000
    };
    var dogs = global.__kestrane_watchdogs;
    dogs[array_length(dogs)] = dog;
    global.__kestrane_watchdogs = dogs;
    return dog.ticket;
}

/// @function kestrane_upload_score(board, score_value, extra_info, rewrite)
/// @description Uploads a score (railSetLeaderboardEntryBest, or Rewrite when
///              rewrite is true) so that its outcome names its leaderboard:
///              one upload is in flight at a time, and the next waits until
///              rail_msg_leaderboard_uploaded arrives or the upload's timeout
///              (kestrane_set_upload_timeout) runs out. The outcome reaches the
///              listeners of rail_msg_leaderboard_uploaded with "name" (the
///              board) and "value" (the score); an upload refused when its
///              turn came has "msgValue" 0 and "result", the export's answer.
/// @param {string} board        the leaderboard's name
/// @param {real}   score_value  the score
/// @param {string} extra_info   the entry's extra text
/// @param {bool}   rewrite      true: always replace the entry; false: keep the best
/// @returns {real} rail_ok when sent or waiting its turn; else the export's refusal (0, -1, -2), and no event follows
function kestrane_upload_score(board, score_value, extra_info, rewrite) {
    var upload = {
        board: board,
        value: score_value,
        extra_info: extra_info,
        rewrite: rewrite,
        ticket: -1
    };
    if (!is_undefined(global.__kestrane_upload)) {
        var waiting = global.__kestrane_uploads;
        waiting[array_length(waiting)] = upload;
        global.__kestrane_uploads = waiting;
        return rail_ok;
    }
    return __kestrane_upload_send(upload);
}

/// @function kestrane_set_upload_timeout(seconds)
/// @description How long an upload of kestrane_upload_score may wait for its
///              outcome before it times out and the next one goes (30 at start).
/// @param {real} seconds
function kestrane_set_upload_timeout(seconds) {
    global.__kestrane_upload_seconds = seconds;
}

/// @function kestrane_result_name(export_or_msg_type, value)
/// @description A result as text for logs: the value and what it means, for
///              an export's name ("railInitialize") or a message type
///              (rail_msg_user_info) with its "msgValue".
/// @param {any} export_or_msg_type  an export's name, or a message type
/// @param {any} value               what the export returned, or the event's msgValue
/// @returns {string} for example "-3 (the platform asks for a restart ...)"
function kestrane_result_name(export_or_msg_type, value) {
    if (is_undefined(global.__kestrane_results)) global.__kestrane_results = __kestrane_result_table();
    var text = is_string(value) ? "\"" + value + "\"" : string(value);
    var entry = variable_struct_get(global.__kestrane_results, string(export_or_msg_type));
    if (is_undefined(entry)) return text;
    var known = entry[0];
    for (var i = 0; i < array_length(known); i += 2) {
        if (is_string(known[i]) == is_string(value) && known[i] == value) return text + " (" + known[i + 1] + ")";
    }
    if (entry[1] != "") return text + " (" + entry[1] + ")";
    return text;
}

/// @function kestrane_leaderboard_entries(name)
/// @description The entries of the leaderboard's last download (after
///              rail_msg_leaderboard_entries with msgValue 1), in the order the
///              platform gave them (the best rank first). Each entry is a struct:
///              rank (real), value (real: the score), player_id (string: the
///              player's id, decimal), extra_info (string).
/// @param {string} name  the leaderboard's name
/// @returns {array} the entries; empty when nothing was downloaded
function kestrane_leaderboard_entries(name) {
    var text = railGetLeaderboardData(name);
    if (text == "") return [];
    var parse = __kestrane_json_parse_function();
    if (!is_undefined(parse)) {
        try {
            var rows = parse(text);
            if (is_array(rows)) return __kestrane_entries_parsed(rows);
        } catch (e) {
            // A text json_parse refuses: json_decode has its say below.
        }
    }
    return __kestrane_entries_decoded(text);
}

// ---------------------------------------------------------------- inside

function __kestrane_new_ticket() {
    var ticket = global.__kestrane_next_ticket;
    global.__kestrane_next_ticket += 1;
    return ticket;
}

// The id of the instance a method is bound to, or undefined for a function,
// a method of a struct, or anything that is not an instance now.
function __kestrane_owner(listener) {
    if (!is_method(listener)) return undefined;
    var bound = method_get_self(listener);
    if (is_undefined(bound)) return undefined;
    try {
        if (instance_exists(bound)) return bound.id;
    } catch (e) {
        // A struct: it lives as long as the listener does.
    }
    return undefined;
}

function __kestrane_without_ticket(items, ticket) {
    var kept = [];
    for (var i = 0; i < array_length(items); i++) {
        if (items[i].ticket != ticket) kept[array_length(kept)] = items[i];
    }
    return kept;
}

// The listeners of msg_type, called with (value, fields); those whose
// instance is gone are skipped and dropped.
function __kestrane_deliver(msg_type, value, fields) {
    var key = string(msg_type);
    var entries = variable_struct_get(global.__kestrane_listeners, key);
    if (is_undefined(entries)) return;
    var gone = [];
    var count = array_length(entries);  // one added by a listener waits for the next event
    for (var i = 0; i < count; i++) {
        var entry = entries[i];
        if (!entry.live) continue;
        if (!is_undefined(entry.owner) && !instance_exists(entry.owner)) {
            gone[array_length(gone)] = entry.ticket;
            continue;
        }
        var listener = entry.listener;
        listener(value, fields);
    }
    for (var i = 0; i < array_length(gone); i++) {
        kestrane_off(gone[i]);
    }
}

// The key that tells apart answers of one message type, or undefined.
function __kestrane_key_name(msg_type) {
    switch (msg_type) {
        case rail_msg_achievements_loaded:
        case rail_msg_stats_loaded:
        case rail_msg_user_info:
            return "userId";
        case rail_msg_leaderboard_loaded:
        case rail_msg_leaderboard_uploaded:
        case rail_msg_leaderboard_entries:
            return "name";
    }
    return undefined;
}

// An answer ends the oldest timeout waiting for it: one for its very key
// first, else one that takes any answer of the type.
function __kestrane_answered(msg_type, fields) {
    var key_name = __kestrane_key_name(msg_type);
    var key = is_undefined(key_name) ? undefined : variable_struct_get(fields, key_name);
    var dogs = global.__kestrane_watchdogs;
    var found = -1;
    for (var pass = 0; pass < 2 && found < 0; pass++) {
        for (var i = 0; i < array_length(dogs); i++) {
            var dog = dogs[i];
            if (dog.msg_type != msg_type) continue;
            if (pass == 0 && !is_undefined(key) && !is_undefined(dog.key) && dog.key == key) { found = dog.ticket; break; }
            if (pass == 1 && is_undefined(dog.key)) { found = dog.ticket; break; }
        }
    }
    if (found >= 0) global.__kestrane_watchdogs = __kestrane_without_ticket(dogs, found);
}

function __kestrane_time_out(dog) {
    var fields = {};
    variable_struct_set(fields, "id", global.__kestrane_async_id);
    variable_struct_set(fields, "msgType", dog.msg_type);
    variable_struct_set(fields, "msgValue", 0);
    variable_struct_set(fields, "timeout", true);
    var key_name = __kestrane_key_name(dog.msg_type);
    if (!is_undefined(key_name) && !is_undefined(dog.key)) variable_struct_set(fields, key_name, dog.key);
    var upload = global.__kestrane_upload;
    var was_upload = !is_undefined(upload) && upload.ticket == dog.ticket;
    if (was_upload) {
        global.__kestrane_upload = undefined;
        variable_struct_set(fields, "value", upload.value);
    }
    __kestrane_deliver(dog.msg_type, 0, fields);
    if (was_upload) __kestrane_upload_next();
}

function __kestrane_upload_send(upload) {
    var result;
    if (upload.rewrite) result = railSetLeaderboardEntryRewrite(upload.board, upload.value, upload.extra_info);
    else result = railSetLeaderboardEntryBest(upload.board, upload.value, upload.extra_info);
    if (result == rail_ok) {
        upload.ticket = kestrane_expect(rail_msg_leaderboard_uploaded, global.__kestrane_upload_seconds, upload.board);
        global.__kestrane_upload = upload;
    }
    return result;
}

// The next waiting uploads go, until one is in flight; one refused now
// reaches the listeners as a failed outcome.
function __kestrane_upload_next() {
    while (is_undefined(global.__kestrane_upload) && array_length(global.__kestrane_uploads) > 0) {
        var waiting = global.__kestrane_uploads;
        var upload = waiting[0];
        var rest = [];
        for (var i = 1; i < array_length(waiting); i++) rest[i - 1] = waiting[i];
        global.__kestrane_uploads = rest;
        var result = __kestrane_upload_send(upload);
        if (result != rail_ok) {
            var fields = {};
            variable_struct_set(fields, "id", global.__kestrane_async_id);
            variable_struct_set(fields, "msgType", rail_msg_leaderboard_uploaded);
            variable_struct_set(fields, "msgValue", 0);
            variable_struct_set(fields, "timeout", false);
            variable_struct_set(fields, "name", upload.board);
            variable_struct_set(fields, "value", upload.value);
            variable_struct_set(fields, "result", result);
            __kestrane_deliver(rail_msg_leaderboard_uploaded, 0, fields);
        }
    }
}

// json_parse came with GameMaker Studio 2.3.1. It is read as a value
// instead of being called by name, so that 2.3.0, which has no such
// function, compiles the script too: there the read fails at run time and is
// caught. The function found is tried once on a known text before it is
// trusted; without it, json_decode reads the downloads.
function __kestrane_json_parse_function() {
    if (!global.__kestrane_json_probed) {
        global.__kestrane_json_probed = true;
        global.__kestrane_json_parse = undefined;
        try {
            var found = json_parse;
            var probe = found("[7]");
            if (is_array(probe) && array_length(probe) == 1 && probe[0] == 7) global.__kestrane_json_parse = found;
        } catch (e) {
            // 2.3.0: no json_parse.
        }
    }
    return global.__kestrane_json_parse;
}

// json_parse's array of structs; the text lists the entries last one first.
function __kestrane_entries_parsed(rows) {
    var entries = [];
    var count = array_length(rows);
    for (var i = 0; i < count; i++) {
        var row = rows[count - 1 - i];
        entries[i] = {
            rank: row.rank,
            value: row.value,
            player_id: row.player_id,
            extra_info: row.extra_info
        };
    }
    return entries;
}

// json_decode (GameMaker 1.4 and every 2.x) wraps a top-level array in a map
// under "default", a list of maps.
function __kestrane_entries_decoded(text) {
    var entries = [];
    var data = json_decode(text);
    if (data == -1) return entries;
    var rows = data[? "default"];
    if (!is_undefined(rows) && ds_exists(rows, ds_type_list)) {
        var count = ds_list_size(rows);
        for (var i = 0; i < count; i++) {
            var row = rows[| count - 1 - i];
            entries[i] = {
                rank: row[? "rank"],
                value: row[? "value"],
                player_id: row[? "player_id"],
                extra_info: row[? "extra_info"]
            };
        }
    }
    ds_map_destroy(data);  // destroys the list and its maps too
    return entries;
}

// What each result and msgValue means, as [[value, meaning, ...], meaning of any other value].
// Generated from gamemaker/exports.json by scripts/gen-extension: edit the table, not these lines.
function __kestrane_result_table() {
    var t = {};
    variable_struct_set(t, "railInitialize", [[1, "ready", -2, "rail_api.dll is missing next to the game's executable, or the SDK failed to initialise", -3, "the platform asks for a restart (or the SDK has no restart check): quit the game"], ""]);
    variable_struct_set(t, "railGetPlayerId", [["", "not initialised"], "the id: decimal digits"]);
    variable_struct_set(t, "railPlayerLoggedIn", [[1, "logged in", 0, "not logged in", -1, "not initialised"], ""]);
    variable_struct_set(t, "railShowFriends", [[1, "the SDK accepted the request", 0, "the SDK refused it", -1, "not initialised"], ""]);
    variable_struct_set(t, "railGetUserInfo", [[1, "request accepted; the answer follows as msgType 5000", 0, "the SDK refused it", -1, "not initialised"], ""]);
    variable_struct_set(t, "railGetAchieveInfo", [["", "not ready (before msgType 2001 with msgValue 1)"], "the text: as the SDK gives it"]);
    variable_struct_set(t, "railHasAchieved", [[1, "achieved", 0, "not achieved, or the SDK's query failed", -1, "not ready (before msgType 2001 with msgValue 1)"], ""]);
    variable_struct_set(t, "railMarkAchieved", [[1, "the SDK was called", -1, "not ready"], ""]);
    variable_struct_set(t, "railProgressAchievement", [[1, "the SDK was called", -1, "not ready"], ""]);
    variable_struct_set(t, "railClearAchievement", [[1, "the SDK was called", -1, "not ready"], ""]);
    variable_struct_set(t, "railSyncAchievement", [[1, "the SDK was called; the outcome follows as msgType 2002", -1, "not ready"], ""]);
    variable_struct_set(t, "railUpdateGlobalAchievements", [[1, "the SDK was called; the outcome follows as msgType 2003", -1, "not ready (before msgType 2003 with msgValue 1)"], ""]);
    variable_struct_set(t, "railGetGlobalAchievePercent", [[-1, "not ready (before msgType 2003 with msgValue 1)"], "the percentage: as the SDK gives it"]);
    variable_struct_set(t, "railLoadOtherAchieveInfo", [[1, "the SDK accepted the request; the answer follows as msgType 2001 with that userId", 0, "the SDK refused it", -1, "achievements not set up"], ""]);
    variable_struct_set(t, "railHasOtherAchieved", [[1, "achieved", 0, "not achieved, or the SDK's query failed", -2, "this id was never loaded", -1, "achievements not set up"], ""]);
    variable_struct_set(t, "railGetOtherAchieveInfo", [["", "achievements not set up, or this id was never loaded"], "the text: as the SDK gives it"]);
    variable_struct_set(t, "railGetStatValue", [[-1, "not ready (before msgType 3001 with msgValue 1), the SDK's read failed, or a stored -1"], "the value: as the SDK gives it"]);
    variable_struct_set(t, "railSetStatValue", [[1, "set", 0, "the SDK refused it", -1, "not ready"], ""]);
    variable_struct_set(t, "railSetStatAverage", [[1, "set", 0, "the SDK refused it", -1, "not ready"], ""]);
    variable_struct_set(t, "railUpdateStats", [[1, "the SDK accepted the request; the outcome follows as msgType 3002", 0, "the SDK refused it", -1, "not ready"], ""]);
    variable_struct_set(t, "railGetStatGlobalValue", [[-1, "not ready (the local player's statistics gate it too), the SDK's read failed, or a stored -1"], "the value: as the SDK gives it"]);
    variable_struct_set(t, "railGetPlayersOnline", [[1, "the SDK accepted the request; the numbers follow as msgType 3004", 0, "the SDK refused it", -1, "statistics not set up"], ""]);
    variable_struct_set(t, "railLoadOtherStatsInfo", [[1, "the SDK accepted the request; the answer follows as msgType 3001 with that userId", 0, "the SDK refused it", -1, "statistics not set up"], ""]);
    variable_struct_set(t, "railGetOtherStatValue", [[-1, "statistics not set up, this id was never loaded, the SDK's read failed, or a stored -1"], "the value: as the SDK gives it"]);
    variable_struct_set(t, "railLoadLeaderboard", [[1, "the SDK accepted the request; the answer follows as msgType 4001", 0, "the SDK refused it", -1, "leaderboards not set up"], ""]);
    variable_struct_set(t, "railSetLeaderboardEntryBest", [[1, "the SDK accepted the upload; the outcome follows as msgType 4002", 0, "the SDK refused it", -1, "leaderboards not set up", -2, "this leaderboard was never loaded"], ""]);
    variable_struct_set(t, "railSetLeaderboardEntryRewrite", [[1, "the SDK accepted the upload; the outcome follows as msgType 4002", 0, "the SDK refused it", -1, "leaderboards not set up", -2, "this leaderboard was never loaded"], ""]);
    variable_struct_set(t, "railLoadLeaderboardRangePlayer", [[1, "the SDK accepted the request; the answer follows as msgType 4003", 0, "the SDK refused it", -1, "leaderboards not set up", -2, "this leaderboard was never loaded"], ""]);
    variable_struct_set(t, "railLoadLeaderboardRange", [[1, "the SDK accepted the request; the answer follows as msgType 4003", 0, "the SDK refused it", -1, "leaderboards not set up", -2, "this leaderboard was never loaded"], ""]);
    variable_struct_set(t, "railGetLeaderboardData", [["", "leaderboards not set up, or no download was ever requested for this name"], "JSON: an array of {\"extra_info\",\"player_id\",\"rank\",\"value\"} objects, highest index first, ending in a line feed; \"[]\" and a line feed when the download brought none"]);
    variable_struct_set(t, "railStorageDelete", [[1, "deleted", 0, "the SDK refused it", -1, "storage not set up"], ""]);
    variable_struct_set(t, "railStorageRead", [["", "storage not set up, the file does not exist, is empty, or cannot be read"], "the content: as stored"]);
    variable_struct_set(t, "railStorageWrite", [[0, "the write failed", -1, "storage not set up, or the file cannot be created"], "bytes: the number of bytes the SDK reports as written"]);
    variable_struct_set(t, "railMarkContentDamaged", [[0, "initialised (for every type)", -1, "not initialised"], ""]);
    variable_struct_set(t, "railGetGamePath", [["", "always"], ""]);
    variable_struct_set(t, "railGetGameLaunchTime", [[-1, "not initialised"], "the time: an unsigned 32-bit number, as the SDK gives it"]);
    variable_struct_set(t, "railGetComputerLaunchTime", [[-1, "not initialised"], "the time: an unsigned 32-bit number, as the SDK gives it"]);
    variable_struct_set(t, "railGetServerTime", [[-1, "not initialised"], "the time: an unsigned 32-bit number, as the SDK gives it"]);
    variable_struct_set(t, "railGetGameId", [["", "always"], ""]);
    variable_struct_set(t, "railGetPlatformType", [[-1, "not initialised"], "the type: a signed 32-bit number, as the SDK gives it"]);
    variable_struct_set(t, "railFilterBadWords", [["", "not initialised"], "the text: as the SDK returns it"]);
    variable_struct_set(t, "railCheckBadWords", [[-1, "not initialised"], "the number: as the SDK gives it"]);
    variable_struct_set(t, "railUseDevBackend", [[1, "the development backend is in use", 0, "refused: no development backend next to Kestrane.dll, a profile that cannot be read or holds a bad line (a log line names the file, the line and the problem), a call during a session (after railInitialize, before railFinalize), or once railInitialize loaded rail_api.dll; railInitialize then loads rail_api.dll as without the call"], ""]);
    variable_struct_set(t, "1000", [[], "the platform's state value; posted only when it is not 0"]);
    variable_struct_set(t, "2001", [[1, "loaded", 0, "failed"], ""]);
    variable_struct_set(t, "2002", [[1, "stored", 0, "failed"], ""]);
    variable_struct_set(t, "2003", [[1, "loaded", 0, "failed"], ""]);
    variable_struct_set(t, "3001", [[1, "loaded", 0, "failed"], ""]);
    variable_struct_set(t, "3002", [[1, "stored", 0, "failed"], ""]);
    variable_struct_set(t, "3003", [[1, "loaded", 0, "failed"], ""]);
    variable_struct_set(t, "3004", [[1, "counted", 0, "failed"], ""]);
    variable_struct_set(t, "4001", [[1, "answered", 0, "failed"], ""]);
    variable_struct_set(t, "4002", [[1, "uploaded", 0, "failed"], ""]);
    variable_struct_set(t, "4003", [[1, "downloaded (read them with railGetLeaderboardData)", 0, "failed"], ""]);
    variable_struct_set(t, "5000", [[1, "the user's own answer succeeded", 0, "the user's own answer failed"], ""]);
    return t;
}
// (end of the generated lines)
