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

// Appends the array of what `entries` holds now, ending in a line feed, in
// one pass: EntryCount once (a negative count is no entries: "[]\n"), then
// GetEntry once for each index, the highest first, into one record; indices
// whose GetEntry fails are left out. The text goes into `out`'s block while
// it has room, else into pieces joined into one block at the end: at its
// peak about twice the text, and only the block when it had room. What was
// appended is left behind if an exception escapes: the caller drops it.
void append_entries_json(std::string& out, rail::LeaderboardEntries& entries);
