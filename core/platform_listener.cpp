#include "core/platform_listener.h"

#include "core/event_post.h"
#include "core/sdk/rail_platform.h"

namespace gms_helper {

void on_platform_event(std::int32_t event_id, const void* record) {
  if (event_id != rail::kEventSystemStateChanged || record == nullptr) return;
  const std::int32_t state = static_cast<const rail::SystemStateRecord*>(record)->state;
  if (state == 0) return;
  post_event(1000, state);
}

}  // namespace gms_helper
