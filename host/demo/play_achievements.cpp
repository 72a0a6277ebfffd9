// The session's achievements part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_achievements(Session&) {}

}  // namespace demo
