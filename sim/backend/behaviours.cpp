#include "sim/backend/backend_state.h"

namespace sim {

// Called by sim_reset: each behaviour forgets what tests stored in it.
void reset_behaviours() {
  reset_storage_behaviour();
  reset_leaderboards();
}

void forget_object(std::uint32_t object) {
  forget_storage_object(object);
  forget_leaderboard_object(object);
}

}  // namespace sim
