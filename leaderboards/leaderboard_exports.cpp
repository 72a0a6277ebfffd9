// railInitLeaderboards, railLoadLeaderboard and the two score uploads.
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboard_state.h"

namespace {

// Both uploads come here and differ only in `kind`. The name must have been loaded first: -1 means
// no service, -2 no handle under that name. No leaderboard is opened on demand.
double upload_entry(const char* name, double score, const char* extra_info, std::int32_t kind) {
  if (g_leaderboard_service == nullptr) return -1;
  auto it = g_leaderboard_handles.find(arg_text(name));
  if (it == g_leaderboard_handles.end()) return -2;
  rail::LeaderboardUploadRecord record;
  record.kind = kind;
  record.score = score;
  record.extra_info.assign_text(arg_text(extra_info));
  const rail::RailString tag("");
  return accepted(it->second->UploadEntry(&record, tag));
}

}  // namespace

KESTRANE_EXPORT double railInitLeaderboards() {
  guarded_void([] {
    // An existing listener makes a repeated call do nothing, so the events are not subscribed
    // twice. Before the SDK is initialized the call also does nothing, and can be made again
    // later.
    if (!g_rail_initialized || g_leaderboard_listener.exists()) return;
    g_leaderboard_listener.start({rail::kEventLeaderboardReceived, rail::kEventLeaderboardUploaded,
                                  rail::kEventLeaderboardEntriesReceived});
    rail::RailFactory* factory = get_rail_factory();
    g_leaderboard_service = factory != nullptr ? factory->Leaderboard() : nullptr;
  });
  // The result is 0 in every case; a missing service shows only in the later calls, which return
  // -1 while the pointer is null.
  return 0;
}

// A result of 1 means the request was taken, not that the leaderboard has arrived. The handle is
// stored only then, so a failed reload leaves the earlier handle for that name in use.
KESTRANE_EXPORT double railLoadLeaderboard(const char* name) {
  return guarded(0.0, [&] {
    // The returns are all written as doubles because a lambda with no stated return type must
    // deduce the same one from each.
    if (g_leaderboard_service == nullptr) return -1.0;
    const std::string key(arg_text(name));
    const rail::RailString sdk_name(key.c_str());
    rail::LeaderboardHandle* handle = g_leaderboard_service->OpenLeaderboard(sdk_name);
    if (handle == nullptr) return 0.0;
    const rail::RailString tag("");
    if (handle->RequestLeaderboard(tag) != 0) {
      // Nothing refers to a refused handle: give it back now.
      handle->Dispose();
      return 0.0;
    }
    // try_emplace leaves a handle already stored under the name untouched, so the old pointer can
    // still be set aside before the new one takes its place.
    auto [it, inserted] = g_leaderboard_handles.try_emplace(key, handle);
    if (!inserted) {
      // The old handle may still have requests in flight: keep it until teardown.
      if (it->second != nullptr) g_leaderboard_replaced_handles.push_back(it->second);
      it->second = handle;
    }
    return 1.0;
  });
}

KESTRANE_EXPORT double railSetLeaderboardEntryBest(const char* name, double score, const char* extra_info) {
  return guarded(0.0, [&] { return upload_entry(name, score, extra_info, rail::kUploadKeepBest); });
}

KESTRANE_EXPORT double railSetLeaderboardEntryRewrite(const char* name, double score, const char* extra_info) {
  return guarded(0.0, [&] { return upload_entry(name, score, extra_info, rail::kUploadRewrite); });
}
