// What the runner stand-in does its own way on each operating system, one
// source file per system (host_win32.cpp, host_posix.cpp) chosen by CMake.
// Loading the library and finding the executable go through core/platform.
#pragma once

#include <cstddef>

namespace host {

// From now on every debugger output line of the process reaches
// capture_debug_line (defined by the runner).
void install_debug_capture();
void capture_debug_line(const char* text, std::size_t length);

// Standard output and error as bytes (no carriage returns added to line
// feeds), so that a program's output is the same on every system.
void binary_standard_streams();

// Sets an environment variable of the process (null: removes it), where the
// library's own look-up finds it (KESTRANE_RECORD).
void set_environment(const char* name, const char* value);

}  // namespace host
