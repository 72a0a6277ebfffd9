// Ids cross the host boundary as decimal text: a double cannot hold 64 bits.
#pragma once

#include <string>

#include "core/sdk/rail_types.h"

// strtoull in base 10: leading white space skipped, stops at the first
// non-digit, no digits give 0, out of range gives the largest value.
rail::RailID parse_rail_id(const char* text);
// "%llu": plain digits, no sign, no leading zeros.
std::string format_rail_id(rail::RailID id);
