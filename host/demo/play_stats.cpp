// The session's stats part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_stats(Session&) {}

}  // namespace demo
