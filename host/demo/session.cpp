#include "host/demo/session.h"

namespace demo {

void Session::queue(const SimEvent& event) {
  sim_queue_event(&event);
  std::printf("# the SDK queues event %d\n", event.event_id);
}

void Session::flush() {
  for (const auto& e : runner_.take_events()) std::printf("  event %d %s\n", e.type, e.to_json().c_str());
  for (const auto& line : runner_.take_debug_lines()) std::printf("  debug %s", line.c_str());
}

}  // namespace demo
