// The achievement service, the objects it creates for us, and its events.
#pragma once

#include <cstdint>

#include "core/sdk/rail_types.h"

namespace rail {

constexpr std::int32_t kEventAchievementsReceived = 2101;
constexpr std::int32_t kEventAchievementsStored = 2102;
constexpr std::int32_t kEventGlobalAchievementsReceived = 2103;

// One player's achievements. Results are SDK result codes, 0 = success.
// The has-achieved answer is the SDK's one-byte bool, read as a byte so that
// any non-zero value counts as true.
class PlayerAchievements {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2: gives the object back
  virtual void unused_3() = 0;
  virtual void unused_4() = 0;
  virtual std::int32_t RequestAchievements(const RailString& tag) = 0;                  // 5, answered by 2101
  virtual std::int32_t HasAchieved(const RailString& name, std::uint8_t* achieved) = 0;  // 6
  virtual std::int32_t GetAchievementInfo(const RailString& name, RailString* info) = 0;  // 7
  virtual std::int32_t ReportProgress(const RailString& name, std::uint32_t progress, std::uint32_t maximum,
                                      const RailString& tag) = 0;  // 8
  virtual std::int32_t MarkAchieved(const RailString& name) = 0;      // 9
  virtual std::int32_t ClearAchievement(const RailString& name) = 0;  // 10
  virtual std::int32_t StoreAchievements(const RailString& tag) = 0;  // 11, answered by 2102
};

class GlobalAchievements {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2: gives the object back
  virtual void unused_3() = 0;
  virtual std::int32_t RequestGlobalAchievements(const RailString& tag) = 0;       // 4, answered by 2103
  virtual std::int32_t GetGlobalPercent(const RailString& name, double* percent) = 0;  // 5
};

class AchievementService {
 public:
  virtual PlayerAchievements* CreatePlayerAchievements(const RailID& player) = 0;  // 1
  virtual GlobalAchievements* CreateGlobalAchievements() = 0;                      // 2
};

}  // namespace rail
