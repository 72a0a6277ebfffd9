// Kestrane loaded afresh, again and again, in one libFuzzer process, so that
// every session meets a library that no call has reached yet, as a game's
// process does (the session recorder, above all, starts only there).
//
// libFuzzer reads the coverage counters of each instrumented library after
// every input, where the library was first loaded, and takes a library
// loaded again as the same one only when it was the last one loaded and
// comes back at the same address. So the SDK stand-in, which Kestrane would
// load at its first railInitialize, is loaded before it and stays; Kestrane
// is loaded at every moment between inputs; its fuzz build prefers an
// address of its own, so it comes back where it was (checked at each load);
// and its counters, which an unload takes away, are carried over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/runner.h"

class FreshLibrary {
 public:
  FreshLibrary();

  host::Runner& runner() { return runner_; }
  // Kestrane's exports, in the order of the table of exports.
  const std::vector<void*>& symbols() const { return symbols_; }
  // Unloads Kestrane and loads it again.
  void reload();

 private:
  void load();

  host::Runner runner_;
  std::vector<void*> symbols_;
  const void* base_ = nullptr;
  std::uint8_t* counters_ = nullptr;
  std::size_t counter_count_ = 0;
};
