// rail SDK stand-in: statistics.
#ifndef RAIL_STATISTIC_H
#define RAIL_STATISTIC_H

#include "rail/rail_component.h"
#include "rail/rail_event.h"

namespace rail {

class IRailPlayerStats : public IRailComponent {
 public:
  virtual RailID GetRailID() = 0;
  virtual RailResult AsyncRequestStatsSummary(const RailString& user_data) = 0;
  virtual RailResult AsyncRequestStats(const RailString& user_data) = 0;
  virtual RailResult GetStatValue(const RailString& name, double* data) = 0;
  virtual RailResult GetStatIntValue(const RailString& name, int32_t* data) = 0;
  virtual RailResult SetStatValue(const RailString& name, double data) = 0;
  virtual RailResult SetStatIntValue(const RailString& name, int32_t data) = 0;
  virtual RailResult UpdateAverageStatValue(const RailString& name, double data) = 0;
  virtual RailResult AsyncStoreStats(const RailString& user_data) = 0;
};

class IRailGlobalStats : public IRailComponent {
 public:
  virtual RailResult GetStatCount() = 0;
  virtual RailResult AsyncRequestGlobalStats(const RailString& user_data) = 0;
  virtual RailResult GetGlobalStatValue(const RailString& name, double* data) = 0;
};

class IRailStatisticHelper {
 public:
  virtual IRailPlayerStats* CreatePlayerStats(const RailID& player) = 0;
  virtual IRailGlobalStats* GetGlobalStats() = 0;
  virtual RailResult AsyncGetNumberOfPlayer(const RailString& user_data) = 0;
};

namespace rail_event {
struct NumberOfPlayerReceived : public EventBase {
  int32_t online_number;
  int32_t offline_number;
};
}  // namespace rail_event

#if defined(_MSC_VER)
static_assert(offsetof(rail_event::NumberOfPlayerReceived, online_number) == 40, "online at byte 40");
static_assert(offsetof(rail_event::NumberOfPlayerReceived, offline_number) == 44, "offline at byte 44");
#endif

}  // namespace rail

#endif
