#include "fuzz/sdk_script.h"

#include <deque>
#include <string>
#include <vector>

#include "sim/backend/sim_control.h"

namespace {

const std::int32_t kEventIds[] = {2, 2001, 2002, 2003, 2004, 2101, 2102, 2103, 2201, 2202, 2203, 13501};
constexpr std::size_t kEventIdCount = sizeof kEventIds / sizeof kEventIds[0];

// SDK calls an event may be delivered inside, as an SDK that answers during
// the request itself does.
const char* const kDuringCalls[] = {
    "LeaderboardHandle.AsyncGetLeaderboard", "LeaderboardEntries.AsyncRequestLeaderboardEntries",
    "UsersService.AsyncGetUsersInfo",        "PlayerStats.AsyncRequestStats",
    "PlayerAchievements.AsyncRequestAchievement", "FriendsService.AsyncShowFriendsWindow",
    "RailRegisterEvent",                     "RailFactory.StatisticService",
};
constexpr std::size_t kDuringCallCount = sizeof kDuringCalls / sizeof kDuringCalls[0];

// Every operation and entry point of the stand-in that Kestrane may call.
const char* const kAnswerKeys[] = {
    "RailNeedRestartAppForCheckingEnvironment", "RailInitialize", "RailFactory",
    "RailFactory.PlayerService", "RailFactory.UsersService", "RailFactory.FriendsService",
    "RailFactory.StorageService", "RailFactory.StatisticService", "RailFactory.LeaderboardService",
    "RailFactory.AchievementService", "RailFactory.UtilsService",
    "PlayerService.AlreadyLoggedIn", "PlayerService.GetRailID",
    "UsersService.AsyncGetUsersInfo", "FriendsService.AsyncShowFriendsWindow",
    "AchievementService.CreatePlayerAchievement", "AchievementService.GetGlobalAchievement",
    "PlayerAchievements.AsyncRequestAchievement", "PlayerAchievements.HasAchieved",
    "PlayerAchievements.GetAchievementInfo", "PlayerAchievements.AsyncTriggerAchievementProgress",
    "PlayerAchievements.MakeAchievement", "PlayerAchievements.CancelAchievement",
    "PlayerAchievements.AsyncStoreAchievement",
    "GlobalAchievements.AsyncRequestAchievement", "GlobalAchievements.GetGlobalAchievedPercent",
    "StatisticService.CreatePlayerStats", "StatisticService.GetGlobalStats", "StatisticService.AsyncGetNumberOfPlayer",
    "PlayerStats.AsyncRequestStats", "PlayerStats.GetStatValue", "PlayerStats.SetStatValue",
    "PlayerStats.UpdateAverageStatValue", "PlayerStats.AsyncStoreStats",
    "GlobalStats.AsyncRequestGlobalStats", "GlobalStats.GetGlobalStatValue",
    "LeaderboardService.OpenLeaderboard",
    "LeaderboardHandle.AsyncGetLeaderboard", "LeaderboardHandle.CreateLeaderboardEntries",
    "LeaderboardHandle.AsyncUploadLeaderboard",
    "LeaderboardEntries.AsyncRequestLeaderboardEntries", "LeaderboardEntries.GetEntriesCount",
    "LeaderboardEntries.GetLeaderboardEntry",
    "StorageService.OpenFile", "StorageService.CreateFile", "StorageService.IsFileExist", "StorageService.RemoveFile",
    "StorageFile.Read", "StorageFile.Write", "StorageFile.GetSize", "StorageFile.Close",
    "UtilsService.GetTimeCountSinceGameLaunch", "UtilsService.GetTimeCountSinceComputerPowerOn",
    "UtilsService.GetTimeFromServer", "UtilsService.DirtyWordsFilter", "UtilsService.GetRailPlatformType",
};
constexpr std::size_t kAnswerKeyCount = sizeof kAnswerKeys / sizeof kAnswerKeys[0];

// An SDK text of a record: from the input, or with no buffer at all. Its
// characters live in `store` (a deque: they stay put) until it is queued.
SimText record_text(ByteReader& in, ScriptValues& values, std::deque<std::string>& store) {
  SimText t{};
  if (in.byte() % 8 == 0) {
    t.null_buffer = 1;
    return t;
  }
  store.push_back(values.text());
  t.data = store.back().data();
  t.length = static_cast<std::uint32_t>(store.back().size());
  return t;
}

// Key "Kind.Op", "Kind#n.Op" for one object, or an entry point's name.
std::string answer_key(ByteReader& in) {
  const std::string key = kAnswerKeys[in.byte() % kAnswerKeyCount];
  const std::uint8_t object = in.byte();
  const std::size_t dot = key.find('.');
  if (object < 128 || dot == std::string::npos) return key;
  return key.substr(0, dot) + "#" + std::to_string(1 + object % 8) + key.substr(dot);
}

bool ends_with(const std::string& s, const char* tail) {
  const std::string t = tail;
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

void queue_sdk_event(ByteReader& in, ScriptValues& values) {
  SimEvent e{};
  const std::uint8_t which = in.byte();
  e.event_id = which < 240 ? kEventIds[which % kEventIdCount] : in.i32();
  const std::uint8_t shape = in.byte();
  e.no_record = shape % 16 == 0 ? 1 : 0;
  // Rarely, to the listener of another event, or inside an SDK call rather
  // than at a fire (from bits already read: older inputs keep their meaning).
  if (shape >> 4 == 15) e.listener_id = kEventIds[(which / kEventIdCount) % kEventIdCount];
  if (shape >> 4 == 14) e.during = kDuringCalls[which % kDuringCallCount];
  e.result = in.byte() < 160 ? 0 : in.i32();
  e.value0 = values.small_or_any_i32();
  e.value1 = values.small_or_any_i32();
  e.flag = in.byte();

  std::deque<std::string> store;  // copied by sim_queue_event
  e.tag = record_text(in, values, store);
  e.name = record_text(in, values, store);

  // Zero, one or many users (the SDK's list is as long as its count).
  const std::uint8_t c = in.byte();
  const std::uint32_t user_count = c < 64 ? 0 : c < 192 ? 1 : c - 190u;
  std::vector<SimUser> users(user_count);
  for (SimUser& u : users) {
    u.id = in.byte() < 128 ? in.byte() : in.u64();
    u.result = in.byte() < 192 ? 0 : in.i32();
    u.level = in.byte() < 128 ? in.byte() : in.u32();
    u.name = record_text(in, values, store);
    u.avatar = record_text(in, values, store);
    u.third = record_text(in, values, store);
  }
  e.user_count = user_count;
  e.users = users.empty() ? nullptr : users.data();
  sim_queue_event(&e);
}

void set_sdk_answer(ByteReader& in, ScriptValues& values) {
  const std::string key = answer_key(in);
  switch (in.byte() % 8) {
    case 0:
      sim_answer_result(key.c_str(), in.byte() < 128 ? 0 : in.i32());
      break;
    case 1: {
      std::uint32_t v = in.byte() < 128 ? in.byte() : in.u32();
      // An SDK that holds billions of entries is not one a game meets.
      if (ends_with(key, ".GetEntriesCount")) v %= 65;
      sim_answer_u32(key.c_str(), v);
      break;
    }
    case 2:
      sim_answer_flag(key.c_str(), in.byte());
      break;
    case 3:
      sim_answer_f64(key.c_str(), values.number());
      break;
    case 4:
      sim_answer_u64(key.c_str(), in.u64());
      break;
    case 5: {
      std::int32_t v = values.small_or_any_i32();
      // File sizes as a real SDK reports them: possibly negative, never gigabytes.
      if (ends_with(key, ".GetSize")) v %= 65537;
      sim_answer_i32(key.c_str(), v);
      break;
    }
    case 6: {
      const std::string& t = values.text();
      sim_answer_text(key.c_str(), t.data(), static_cast<std::uint32_t>(t.size()));
      break;
    }
    default:
      sim_answer_null_object(key.c_str(), in.byte() & 1);
      break;
  }
}
