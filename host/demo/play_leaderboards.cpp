// The session's leaderboards part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_leaderboards(Session&) {}

}  // namespace demo
