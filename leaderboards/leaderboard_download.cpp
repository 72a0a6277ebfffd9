// Entry downloads (railLoadLeaderboardRangePlayer, railLoadLeaderboardRange)
// and their JSON export (railGetLeaderboardData).
#include <algorithm>
#include <cmath>
#include <string>

#include <json/value.h>

#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "core/safe_convert.h"
#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboard_json.h"
#include "leaderboards/leaderboard_state.h"

namespace {

constexpr std::int32_t kRangeGlobal = 1;  // scope 0
constexpr std::int32_t kRangeOther = 4;   // any other scope, NaN included

double request_range(const char* name, double start, double end, double scope, bool around_player) {
  if (g_leaderboard_service == nullptr) return -1;
  const std::string key(arg_text(name));
  auto handle = g_leaderboard_handles.find(key);
  if (handle == g_leaderboard_handles.end()) return -2;
  auto entries = g_leaderboard_entries.find(key);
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
  const rail::RailID player = around_player ? g_local_rail_id : rail::RailID{};
  // The name comes back as the answer's tag, so the game learns which
  // leaderboard the entries belong to.
  const rail::RailString tag(key.c_str());
  return accepted(entries->second->RequestEntries(&player, &range, tag));
}

// One entry as a JSON object; the members keep their places from one entry
// to the next, so only their values change.
void fill_entry_json(Json::Value& entry, const rail::LeaderboardEntryRecord& record) {
  const std::string_view extra_info = record.extra_info.view();
  entry["player_id"] = format_rail_id(record.player);
  entry["value"] = record.score;
  entry["rank"] = record.rank;
  // A text without a buffer gives an empty view with no data pointer at all.
  entry["extra_info"] = extra_info.empty() ? Json::Value("")
                                           : Json::Value(extra_info.data(), extra_info.data() + extra_info.size());
}

const char* leaderboard_data(const char* name) {
  if (g_leaderboard_service == nullptr) return g_leaderboard_data_text.clear();
  auto it = g_leaderboard_entries.find(arg_text(name));
  if (it == g_leaderboard_entries.end()) return g_leaderboard_data_text.clear();
  rail::LeaderboardEntries* entries = it->second;
  const std::int32_t count = entries->EntryCount();
  rail::LeaderboardEntryRecord record;
  // The array is written entry by entry rather than built whole: a jsoncpp
  // array is a tree, so appending costs more the longer it grows, and the
  // text is the same.
  std::string text = "[";
  Json::Value entry(Json::objectValue);
  bool first = true;
  // The game expects the highest index first; a negative count walks nothing.
  for (std::int32_t i = std::max(count, 0); i-- > 0;) {
    if (entries->GetEntry(static_cast<std::uint32_t>(i), &record) != 0) continue;
    fill_entry_json(entry, record);
    if (!first) text += ',';
    first = false;
    append_json(text, entry);
  }
  text += "]\n";
  return g_leaderboard_data_text.set(text);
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
