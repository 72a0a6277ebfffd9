// The SDK factory: each operation hands out one long-lived service. Only the
// positions we call are named; the others keep their slots.
#pragma once

namespace rail {

class PlayerService;
class UsersService;
class FriendsService;
class StorageService;
class StatisticService;
class LeaderboardService;
class AchievementService;
class UtilsService;

class RailFactory {
 public:
  virtual PlayerService* Player() = 0;            // 1
  virtual UsersService* Users() = 0;              // 2
  virtual void* unused_3() = 0;
  virtual FriendsService* Friends() = 0;          // 4
  virtual void* unused_5() = 0;
  virtual void* unused_6() = 0;
  virtual void* unused_7() = 0;
  virtual void* unused_8() = 0;
  virtual void* unused_9() = 0;
  virtual StorageService* Storage() = 0;          // 10
  virtual void* unused_11() = 0;
  virtual StatisticService* Statistic() = 0;      // 12
  virtual LeaderboardService* Leaderboard() = 0;  // 13
  virtual AchievementService* Achievement() = 0;  // 14
  virtual void* unused_15() = 0;
  virtual void* unused_16() = 0;
  virtual void* unused_17() = 0;
  virtual void* unused_18() = 0;
  virtual UtilsService* Utils() = 0;              // 19
};

}  // namespace rail
