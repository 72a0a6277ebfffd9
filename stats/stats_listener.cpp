#include "stats/stats_listener.h"

#include "core/event_post.h"
#include "core/sdk/rail_stats.h"
#include "stats/stats_state.h"

namespace gms_helper {
namespace {

// A tag without a buffer views null; "" keeps the copy made for the host
// from reading through a null pointer.
std::string_view tag_text(const void* record) {
  const std::string_view tag = rail::event_tag(record);
  return tag.empty() ? std::string_view("") : tag;
}

}  // namespace

void on_stats_event(std::int32_t event_id, const void* record) {
  const bool success = rail::event_succeeded(record);
  const double msg_value = success ? 1 : 0;
  switch (event_id) {
    case rail::kEventPlayerStatsReceived:
      // Any player's successful load makes the local reads ready.
      if (success) g_stats_ready = true;
      // The tag says whose statistics arrived: "" for ours, else the id text.
      post_event(3001, msg_value, {EventExtra::text("userId", tag_text(record))});
      break;
    case rail::kEventPlayerStatsStored:
      post_event(3002, msg_value);
      break;
    case rail::kEventNumberOfPlayersReceived: {
      const auto* counts = static_cast<const rail::PlayerCountsRecord*>(record);
      post_event(3004, msg_value,
                 {EventExtra::number("online", counts != nullptr ? counts->online : 0),
                  EventExtra::number("offline", counts != nullptr ? counts->offline : 0)});
      break;
    }
    case rail::kEventGlobalStatsReceived:
      post_event(3003, msg_value);
      break;
    default:
      break;
  }
}

}  // namespace gms_helper
