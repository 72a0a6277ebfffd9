// A long game session against the development backend, played as a game
// plays it: the backend taken through railUseDevBackend alone (nothing resets,
// scripts or reads the SDK stand-in, as in a game process), then frames that
// each read a statistic and a small cloud file and fire, and saves of one
// cloud file. The memory test and the memory benchmark play it.
#pragma once

#include <cstddef>
#include <string>

#include "host/runner.h"

namespace long_session {

// Writes the session's profile into `folder` (relative to Kestrane's folder,
// which is the working directory of the tests and benchmarks), its stored
// state in a folder of its own there; then railUseDevBackend, railInitialize
// and the statistics' and storage's set-ups, answered. "" when all went
// well, else what went wrong.
std::string start(host::Runner& runner, const std::string& folder);
// `count` frames; "" or the first read that answered wrong.
std::string frames(host::Runner& runner, int count);
// `count` saves of `bytes` bytes each to the same cloud file.
std::string saves(host::Runner& runner, int count, std::size_t bytes);

// The process's working set (the memory it holds in RAM) in bytes; 0 when
// the system does not say.
std::size_t working_set_bytes();

}  // namespace long_session
