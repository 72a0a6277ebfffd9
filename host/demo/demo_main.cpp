// The demo: a game session played against the SDK stand-in, printed.
#include <cstdio>

#include "host/demo/session.h"

int main() {
  sim_reset();
  host::Runner runner;
  if (!runner.load()) {
    std::fprintf(stderr, "demo: cannot load %s\n", host::Runner::default_library_path().c_str());
    return 1;
  }
  demo::Session session(runner);
  demo::play_start(session);
  demo::play_player(session);
  demo::play_achievements(session);
  demo::play_stats(session);
  demo::play_leaderboards(session);
  demo::play_storage(session);
  demo::play_utils(session);
  demo::play_end(session);
  return runner.unload() ? 0 : 1;
}
