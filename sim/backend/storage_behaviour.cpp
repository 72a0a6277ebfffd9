// Stored files of the storage service: none yet, every call takes the set answers.
#include "sim/backend/backend_state.h"

namespace sim {

bool storage_behaviour(const CallRecord&, const SimArg*, std::uint32_t, SimAnswer&) { return false; }

}  // namespace sim
