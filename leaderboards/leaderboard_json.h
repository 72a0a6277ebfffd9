// The compact JSON text of railGetLeaderboardData, written from a Json::Value.
// jsoncpp's own writers differ from the text the game parses in small ways
// (FastWriter escapes bytes from 128 up and writes lower-case hex; the stream
// writer drops the final line feed), so the text is written here: no spaces,
// members in byte order of their names, reals with 17 significant digits and
// a ".0" where they would read as integers, NaN as null, infinities as
// 1e+9999 and -1e+9999, control bytes as \b \t \n \f \r or \u00XX (upper
// case), every other byte copied, and one final line feed.
#pragma once

#include <string>

#include <json/value.h>

#include "core/sdk/rail_leaderboards.h"

// Appends the text of `value` without the final line feed.
void append_json(std::string& out, const Json::Value& value);
// The whole text of one document, ending in a line feed.
std::string write_json_line(const Json::Value& value);
// The whole text of an entries object: its entries from the highest index
// down, those GetEntry fails for left out; a negative count is no entries.
std::string leaderboard_json(rail::LeaderboardEntries& entries);
