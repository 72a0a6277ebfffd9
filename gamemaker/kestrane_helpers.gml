// Kestrane helpers for GameMaker Studio 2.3.0 and later: what every game
// would otherwise write itself around the extension. Start the platform with
// kestrane_initialize, register a handler per message type with kestrane_on,
// and call kestrane_dispatch(async_load) in the Async - Social event.
//
// Player ids stay decimal strings throughout: a GameMaker real cannot hold
// every 64-bit id, so never real() them.

// A script's top level runs once, before the first room: the helpers' state.
global.__kestrane_async_id = undefined;
global.__kestrane_handlers = {};

/// @function kestrane_initialize(game_id, async_id)
/// @description Calls railInitialize and, when the SDK is ready, remembers
///              async_id as the "id" that tells Kestrane's events from those
///              of other extensions. Registered handlers are forgotten.
/// @param {string} game_id   the game's id on the platform, as text
/// @param {real}   async_id  the "id" of Kestrane's events: pick a number that no other extension uses
/// @returns {real} rail_ok (1), rail_init_failed (-2) or rail_init_restart (-3)
function kestrane_initialize(game_id, async_id) {
    global.__kestrane_handlers = {};
    global.__kestrane_async_id = undefined;
    var result = railInitialize(game_id, async_id);
    if (result == rail_ok) {
        global.__kestrane_async_id = async_id;
    }
    return result;
}

/// @function kestrane_on(msg_type, handler)
/// @description Registers the handler of one message type (a rail_msg_*
///              constant), replacing an earlier one; undefined removes it. The
///              handler is called as handler(msg_value, fields), fields being a
///              struct of the event's keys ("msgValue", "userId", "name", ...).
/// @param {real}     msg_type  the message type
/// @param {function} handler   a function or method, or undefined
function kestrane_on(msg_type, handler) {
    variable_struct_set(global.__kestrane_handlers, string(msg_type), handler);
}

/// @function kestrane_is_event(map)
/// @description Whether an Async - Social event's map is one of Kestrane's:
///              its "id" is the async_id given to kestrane_initialize and it
///              carries a message type. Other extensions post their own maps
///              to the same event.
/// @param {ds_map} map  async_load
/// @returns {bool}
function kestrane_is_event(map) {
    if (is_undefined(global.__kestrane_async_id)) return false;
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
/// @description Call it in the Async - Social event with async_load: hands a
///              Kestrane event to the handler of its message type.
/// @param {ds_map} map  async_load
/// @returns {bool} true when the event was Kestrane's (handled or not), false for another extension's
function kestrane_dispatch(map) {
    if (!kestrane_is_event(map)) return false;
    var handler = variable_struct_get(global.__kestrane_handlers, string(map[? "msgType"]));
    if (!is_undefined(handler)) {
        handler(map[? "msgValue"], kestrane_event_struct(map));
    }
    return true;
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
    var entries = [];
    var text = railGetLeaderboardData(name);
    if (text == "") return entries;
    // json_decode (GameMaker 1.4 and every 2.x) wraps a top-level array in a
    // map under "default". The text lists the entries last one first.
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
