// The session's storage part: nothing yet.
#include "host/demo/session.h"

namespace demo {

void play_storage(Session&) {}

}  // namespace demo
