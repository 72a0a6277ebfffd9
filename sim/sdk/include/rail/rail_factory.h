// rail SDK stand-in: the factory and the six entry points.
#ifndef RAIL_FACTORY_H
#define RAIL_FACTORY_H

#include "rail/rail_achievement.h"
#include "rail/rail_event.h"
#include "rail/rail_leaderboard.h"
#include "rail/rail_player.h"
#include "rail/rail_statistic.h"
#include "rail/rail_storage.h"
#include "rail/rail_utils.h"

namespace rail {

class IRailFactory {
 public:
  virtual IRailPlayer* RailPlayer() = 0;                              // 1
  virtual IRailUsersHelper* RailUsersHelper() = 0;                    // 2
  virtual void* RailGameServerHelper() = 0;                           // 3
  virtual IRailFriends* RailFriends() = 0;                            // 4
  virtual void* RailRoomHelper() = 0;                                 // 5
  virtual void* RailNetworkHelper() = 0;                              // 6
  virtual void* RailScreenshotHelper() = 0;                           // 7
  virtual void* RailVoiceHelper() = 0;                                // 8
  virtual void* RailApps() = 0;                                       // 9
  virtual IRailStorageHelper* RailStorageHelper() = 0;                // 10
  virtual void* RailUserSpaceHelper() = 0;                            // 11
  virtual IRailStatisticHelper* RailStatisticHelper() = 0;            // 12
  virtual IRailLeaderboardHelper* RailLeaderboardHelper() = 0;        // 13
  virtual IRailAchievementHelper* RailAchievementHelper() = 0;        // 14
  virtual void* RailFloatingWindow() = 0;                             // 15
  virtual void* RailBrowserHelper() = 0;                              // 16
  virtual void* RailInGamePurchase() = 0;                             // 17
  virtual void* RailZoneServerHelper() = 0;                           // 18
  virtual IRailUtils* RailUtils() = 0;                                // 19
  virtual void* RailAssetsHelper() = 0;                               // 20
};

}  // namespace rail

RAIL_API rail::RailBool RailNeedRestartAppForCheckingEnvironment(rail::RailGameID game_id, int argc,
                                                                 const char** argv);
RAIL_API rail::RailBool RailInitialize();
RAIL_API void RailRegisterEvent(rail::RAIL_EVENT_ID event_id, rail::IRailEvent* listener);
RAIL_API rail::IRailFactory* RailFactory();
RAIL_API void RailFireEvents();
RAIL_API void RailFinalize();

#endif
