// The session's start and end: initialise, the platform's state event, finalize.
#include "host/demo/session.h"

namespace demo {

void play_start(Session& s) {
  s.note("the platform allows the game to start and the SDK initialises");
  sim_answer_u64("PlayerService.GetRailID", 76561198000000042ull);
  s.call("railInitialize", "2000123", 7);
  SimEvent state{};
  state.event_id = 2;
  state.value0 = 3;
  s.queue(state);
  s.fire();
}

void play_end(Session& s) {
  s.note("the game ends");
  s.call("railFinalize");
}

}  // namespace demo
