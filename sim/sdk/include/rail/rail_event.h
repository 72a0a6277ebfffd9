// rail SDK stand-in: events and their records.
#ifndef RAIL_EVENT_H
#define RAIL_EVENT_H

#include "rail/rail_array.h"

namespace rail {

// Of a fixed type: an SDK may hand a listener an id that names none of these.
enum RAIL_EVENT_ID : int32_t {
  kRailEventSystemStateChanged = 2,
  kRailEventStatsPlayerStatsReceived = 2001,
  kRailEventStatsPlayerStatsStored = 2002,
  kRailEventStatsNumOfPlayerReceived = 2003,
  kRailEventStatsGlobalStatsReceived = 2004,
  kRailEventAchievementPlayerAchievementReceived = 2101,
  kRailEventAchievementPlayerAchievementStored = 2102,
  kRailEventAchievementGlobalAchievementReceived = 2103,
  kRailEventLeaderboardReceived = 2201,
  kRailEventLeaderboardEntryReceived = 2202,
  kRailEventLeaderboardUploaded = 2203,
  kRailEventUsersGetUsersInfo = 13501,
};

namespace rail_event {

class EventBase {
 public:
  EventBase() : game_id(0), result(kFailure) {}
  virtual ~EventBase() {}

  RailID rail_id;
  uint32_t game_id;
  RailString user_data;  // the request's tag, handed back
  RailResult result;
};

struct RailSystemStateChanged : public EventBase {
  int32_t state;
};

}  // namespace rail_event

class IRailEvent {
 public:
  virtual void OnEvent(RAIL_EVENT_ID event_id, rail_event::EventBase* param) = 0;
};

#if defined(_MSC_VER)
static_assert(offsetof(rail_event::EventBase, user_data) == 20, "tag at byte 20");
static_assert(offsetof(rail_event::EventBase, result) == 36, "result at byte 36");
static_assert(sizeof(rail_event::EventBase) == 40, "event header: 40 bytes");
static_assert(offsetof(rail_event::RailSystemStateChanged, state) == 40, "state at byte 40");
#endif

}  // namespace rail

#endif
