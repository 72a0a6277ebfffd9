// Entry downloads (railLoadLeaderboardRangePlayer, railLoadLeaderboardRange)
// and their JSON export (railGetLeaderboardData).
#include <string>

#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/safe_convert.h"
#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboard_json.h"
#include "leaderboards/leaderboard_state.h"

namespace {

constexpr std::int32_t kRangeGlobal = 1;  // scope 0
constexpr std::int32_t kRangeOther = 4;   // any other scope, NaN included

// Needs the service and a handle stored under the name by railLoadLeaderboard: -1 means no
// service, -2 no such handle, 0 that no entries object could be made. Past those, the result is
// what accepted() makes of the SDK's answer.
double request_range(const char* name, double start, double end, double scope, bool around_player) {
  if (g_leaderboard_service == nullptr) return -1;
  const std::string key(arg_text(name));
  auto handle = g_leaderboard_handles.find(key);
  if (handle == g_leaderboard_handles.end()) return -2;
  auto entries = g_leaderboard_entries.find(key);
  // A name gets one entries object, which later downloads reuse even after railLoadLeaderboard has
  // replaced its handle. A failed creation stores nothing, so the next call tries again.
  if (entries == g_leaderboard_entries.end()) {
    rail::LeaderboardEntries* created = handle->second->CreateEntries();
    if (created == nullptr) return 0;
    entries = g_leaderboard_entries.emplace(key, created).first;
  }
  rail::LeaderboardRangeRecord range;
  range.kind = scope == 0 ? kRangeGlobal : kRangeOther;
  range.start = to_i32_saturated(start);
  range.end = to_i32_saturated(end);
  range.player_flag = around_player ? 1 : 0;
  // The id and player_flag follow the same switch: a plain range passes a default id with the flag
  // at 0.
  const rail::RailID player = around_player ? g_local_rail_id : rail::RailID{};
  // The name comes back as the answer's tag, so the game learns which
  // leaderboard the entries belong to.
  const rail::RailString tag(key.c_str());
  return accepted(entries->second->RequestEntries(&player, &range, tag));
}

// Every path answers from the one shared g_leaderboard_data_text, so a later call changes the text
// behind an earlier result. A name never downloaded gives an empty text, while a known one without
// entries gives "[]" and a newline.
const char* leaderboard_data(const char* name) {
  if (g_leaderboard_service == nullptr) return g_leaderboard_data_text.clear();
  auto it = g_leaderboard_entries.find(arg_text(name));
  if (it == g_leaderboard_entries.end()) return g_leaderboard_data_text.clear();
  rail::LeaderboardEntries& entries = *it->second;
  return g_leaderboard_data_text.rewrite([&](std::string& text) { append_entries_json(text, entries); });
}

}  // namespace

KESTRANE_EXPORT double railLoadLeaderboardRangePlayer(const char* name, double start, double end, double scope) {
  return guarded(0.0, [&] { return request_range(name, start, end, scope, true); });
}

KESTRANE_EXPORT double railLoadLeaderboardRange(const char* name, double start, double end, double scope) {
  return guarded(0.0, [&] { return request_range(name, start, end, scope, false); });
}

KESTRANE_EXPORT const char* railGetLeaderboardData(const char* name) {
  return guarded(static_cast<const char*>(""), [&] { return leaderboard_data(name); });
}
