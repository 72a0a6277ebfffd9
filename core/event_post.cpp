#include "core/event_post.h"

#include <cstring>
#include <memory>

#include "core/core_state.h"
#include "core/host_callbacks.h"

namespace {
constexpr std::size_t kMaxExtras = 4;
}

void post_event(double msg_type, double msg_value, std::initializer_list<EventExtra> extras) {
  if (g_create_async_event == nullptr || g_create_map == nullptr || g_map_add_double == nullptr ||
      g_map_add_string == nullptr) {
    return;
  }
  // Copy the texts first, so a failed allocation posts nothing half-built.
  std::unique_ptr<char[]> copies[kMaxExtras];
  std::size_t i = 0;
  for (const EventExtra& extra : extras) {
    if (i == kMaxExtras) break;
    if (extra.is_text) {
      copies[i].reset(new (std::nothrow) char[extra.text_value.size() + 1]);
      if (!copies[i]) return;
      // An empty view may have no data pointer at all (memcpy from null is undefined).
      if (!extra.text_value.empty()) std::memcpy(copies[i].get(), extra.text_value.data(), extra.text_value.size());
      copies[i][extra.text_value.size()] = '\0';
    }
    ++i;
  }

  const std::int32_t map = g_create_map(0);
  g_map_add_double(map, "id", g_async_event_id);
  g_map_add_double(map, "msgType", msg_type);
  g_map_add_double(map, "msgValue", msg_value);
  i = 0;
  for (const EventExtra& extra : extras) {
    if (i == kMaxExtras) break;
    if (extra.is_text) {
      g_map_add_string(map, extra.key, copies[i].get());
    } else {
      g_map_add_double(map, extra.key, extra.number_value);
    }
    ++i;
  }
  g_create_async_event(map, kAsyncEventType);
  // The copies are freed here, after posting; the host keeps its own.
}
