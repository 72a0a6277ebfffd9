// The SDK's statistic service, the objects it creates, and the events that
// answer their requests. Slots that we never call keep their place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sdk/rail_event.h"
#include "core/sdk/rail_types.h"

namespace rail {

constexpr std::int32_t kEventPlayerStatsReceived = 2001;
constexpr std::int32_t kEventPlayerStatsStored = 2002;
constexpr std::int32_t kEventNumberOfPlayersReceived = 2003;
constexpr std::int32_t kEventGlobalStatsReceived = 2004;

// One player's statistics.
class PlayerStats {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
  virtual void unused_3() = 0;
  virtual void unused_4() = 0;
  virtual std::int32_t RequestStats(const RailString& tag) = 0;                          // 5 → 2001
  virtual std::int32_t GetStatValue(const RailString& name, double* value) = 0;          // 6
  virtual void unused_7() = 0;
  virtual std::int32_t SetStatValue(const RailString& name, double value) = 0;           // 8
  virtual void unused_9() = 0;
  virtual std::int32_t UpdateAverageStatValue(const RailString& name, double value) = 0;  // 10
  virtual std::int32_t StoreStats(const RailString& tag) = 0;                             // 11 → 2002
};

// The statistics of all players.
class GlobalStats {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
  virtual void unused_3() = 0;
  virtual std::int32_t RequestGlobalStats(const RailString& tag) = 0;                    // 4 → 2004
  virtual std::int32_t GetGlobalStatValue(const RailString& name, double* value) = 0;    // 5
};

class StatisticService {
 public:
  virtual PlayerStats* CreatePlayerStats(const RailID& player) = 0;  // 1
  virtual GlobalStats* CreateGlobalStats() = 0;                      // 2
  virtual std::int32_t RequestPlayerCounts(const RailString& tag) = 0;  // 3 → 2003
};

// Event 2003: how many players are online and offline.
struct PlayerCountsRecord : RailEventHeader {
  std::int32_t online;
  std::int32_t offline;
};

#if RAIL_MSVC_ABI
static_assert(offsetof(PlayerCountsRecord, online) == 40, "online count at byte 40");
static_assert(offsetof(PlayerCountsRecord, offline) == 44, "offline count at byte 44");
#endif

}  // namespace rail
