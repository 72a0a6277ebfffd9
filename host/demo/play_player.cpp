// The session's player part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_player(Session&) {}

}  // namespace demo
