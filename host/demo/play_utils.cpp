// The session's utils part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_utils(Session&) {}

}  // namespace demo
