#include "leaderboards/leaderboard_listener.h"

#include <string>

#include "core/event_post.h"
#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboard_state.h"

namespace gms_helper {

namespace {

// A leaderboard the SDK reports as non-existent leaves the registry; its
// handle is destroyed through the virtual destructor, as the SDK expects.
void forget_missing_leaderboard(const std::string& name) {
  auto it = g_leaderboard_handles.find(name);
  if (it == g_leaderboard_handles.end()) return;
  rail::LeaderboardHandle* handle = it->second;
  g_leaderboard_handles.erase(it);
  if (handle != nullptr) rail::delete_leaderboard_handle(handle);
}

void on_loaded(const void* record) {
const double ok = rail::event_succeeded(record) ? 1 : 0;
if (record == nullptr) {
  // Nothing to read a name or flag from, and nothing to remove.
  post_event(4001, ok, {EventExtra::number("exists", 0), EventExtra::text("name", "")});
  return;
}
const auto* loaded = static_cast<const rail::LeaderboardLoadedRecord*>(record);
const std::string name(loaded->name.view());
post_event(4001, ok, {EventExtra::number("exists", loaded->exists), EventExtra::text("name", name)});
if (loaded->exists == 0) forget_missing_leaderboard(name);
}

}  // namespace

void on_leaderboard_event(std::int32_t event_id, const void* record) {
    switch (event_id) {
      case rail::kEventLeaderboardReceived:
        on_loaded(record);
        break;
      case rail::kEventLeaderboardUploaded:
        post_event(4002, rail::event_succeeded(record) ? 1 : 0);
        break;
      case rail::kEventLeaderboardEntriesReceived:
        post_event(4003, rail::event_succeeded(record) ? 1 : 0, {EventExtra::text("name", rail::event_tag(record))});
        break;
      default:
        break;
    }
}

}  // namespace gms_helper
