// What Kestrane passed to the SDK at replay, read from the SDK stand-in's
// call log and written as a recording's "# sdk" lines write it (without the
// mark): "KEY NAME=VALUE ...", the names those of the session recorder
// (record/sdk_recording.cpp), the values in the scenario syntax. Only the
// calls that a recording notes are written; what the stand-in adds of its
// own (a leaderboard's number on its entries' request) is left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario/lines.h"

namespace scenario {

// Appends a line for each call logged since the last time, then empties the
// log, so that it never holds more than one step's calls. Objects are
// numbered as a recording numbers them, from the first that the stand-in
// made after `objects_before` (a process that replays more than once).
void take_sdk_calls(Lines& lines, std::uint32_t objects_before);

// The NAME=VALUE fields of such a line after its key, each value as written
// (a quoted text with its quotes). False when the line is not made of them.
struct SdkField {
  std::string_view name;
  std::string_view value;
};
bool split_sdk_line(std::string_view line, std::string_view& key, std::vector<SdkField>& fields);

}  // namespace scenario
