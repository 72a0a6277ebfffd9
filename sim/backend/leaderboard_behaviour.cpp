// Leaderboard entries: none yet, every call takes the set answers.
#include "sim/backend/backend_state.h"

namespace sim {

bool leaderboard_behaviour(const CallRecord&, const SimArg*, std::uint32_t, SimAnswer&) { return false; }

}  // namespace sim
