// Diagnostic lines to the debugger output; only level 4 and up are written.
#pragma once

constexpr int kRailLogLevel = 4;

void rail_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
