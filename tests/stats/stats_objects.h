// The stand-in numbers objects across the whole run, so tests name an
// object by a call it received, e.g. the local PlayerStats by its load.
#pragma once

#include <string>

#include "tests/support/sim.h"

// "Kind#n" of the first object of `kind` that received exactly `op_call`
// (such as "AsyncRequestStats(\"555\")"); "" when none did.
inline std::string object_of(const std::string& kind, const std::string& op_call) {
  const std::string suffix = "." + op_call;
  for (const std::string& c : simtest::calls_starting(kind + "#")) {
    if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return c.substr(0, c.size() - suffix.size());
    }
  }
  return "";
}

// The local and global objects of the statistics' set-up.
inline std::string local_stats() { return object_of("PlayerStats", "AsyncRequestStats(\"\")"); }
inline std::string global_stats() { return object_of("GlobalStats", "AsyncRequestGlobalStats(\"\")"); }
