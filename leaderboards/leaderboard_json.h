// The JSON text of railGetLeaderboardData, written straight from the SDK's
// entry records into one text: no spaces, each entry's members in byte order
// of their names ("extra_info", "player_id", "rank", "value"), the player id
// as decimal text, reals with 17 significant digits and a ".0" where they
// would read as integers, NaN as null, infinities as 1e+9999 and -1e+9999,
// control bytes as \b \t \n \f \r or \u00XX (upper case), every other byte
// copied (UTF-8 passes through), and one final line feed.
#pragma once

#include <string>

#include "core/sdk/rail_leaderboards.h"

// Appends one entry's object, e.g. {"extra_info":"","player_id":"0","rank":1,"value":250.0}.
void append_entry_json(std::string& out, const rail::LeaderboardEntryRecord& record);

// Appends the array of what `entries` holds now, ending in a line feed: the
// highest index first, indices whose GetEntry fails left out, a negative
// count read as no entries ("[]\n"). One record serves every index. What was
// appended is left behind if an exception escapes: the caller drops it.
void append_entries_json(std::string& out, rail::LeaderboardEntries& entries);
