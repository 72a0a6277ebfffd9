// rail SDK stand-in: achievements.
#ifndef RAIL_ACHIEVEMENT_H
#define RAIL_ACHIEVEMENT_H

#include "rail/rail_component.h"
#include "rail/rail_event.h"

namespace rail {

// Callers reach these methods through the virtual table, after the two from IRailComponent, so
// reordering or inserting one breaks binaries built against the old order. There is no virtual
// destructor: an object is given back with Release, not deleted.
class IRailPlayerAchievement : public IRailComponent {
 public:
  virtual RailID GetRailID() = 0;
  virtual RailResult AsyncRequestAchievementSummary(const RailString& user_data) = 0;
  virtual RailResult AsyncRequestAchievement(const RailString& user_data) = 0;
  // The return value is the call's status; the answer itself goes through the pointer.
  virtual RailResult HasAchieved(const RailString& name, bool* achieved) = 0;
  virtual RailResult GetAchievementInfo(const RailString& name, RailString* achievement_info) = 0;
  virtual RailResult AsyncTriggerAchievementProgress(const RailString& name, uint32_t current_value,
                                                     uint32_t max_value, const RailString& user_data) = 0;
  virtual RailResult MakeAchievement(const RailString& name) = 0;
  virtual RailResult CancelAchievement(const RailString& name) = 0;
  virtual RailResult AsyncStoreAchievement(const RailString& user_data) = 0;
};

class IRailGlobalAchievement : public IRailComponent {
 public:
  // With no out parameter, whatever this reports comes back in the RailResult itself, a signed
  // 32-bit number.
  virtual RailResult GetAchievementCount() = 0;
  virtual RailResult AsyncRequestAchievement(const RailString& user_data) = 0;
  virtual RailResult GetGlobalAchievedPercent(const RailString& name, double* percent) = 0;
};

// Not an IRailComponent, so it has no Release, unlike the objects it hands out.
class IRailAchievementHelper {
 public:
  virtual IRailPlayerAchievement* CreatePlayerAchievement(const RailID& player) = 0;
  virtual IRailGlobalAchievement* GetGlobalAchievement() = 0;
};

}  // namespace rail

#endif
