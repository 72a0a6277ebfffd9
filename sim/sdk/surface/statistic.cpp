// Statistic service and its objects.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class PlayerStats : public Component<IRailPlayerStats> {
 public:
  explicit PlayerStats(uint64_t player) : Component("PlayerStats"), player_(player) {}
  RailID GetRailID() override {
    ask(kind_, number_, "GetRailID");
    return RailID(player_);
  }
  RailResult AsyncRequestStatsSummary(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestStatsSummary", text_arg(user_data)).result;
  }
  RailResult AsyncRequestStats(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestStats", text_arg(user_data)).result;
  }
  RailResult GetStatValue(const RailString& name, double* data) override {
    SimAnswer a = ask(kind_, number_, "GetStatValue", text_arg(name));
    if (data != 0 && a.has_f64) *data = a.f64;
    return a.result;
  }
  RailResult GetStatIntValue(const RailString& name, int32_t* data) override {
    SimAnswer a = ask(kind_, number_, "GetStatIntValue", text_arg(name));
    if (data != 0) *data = a.i32;
    return a.result;
  }
  RailResult SetStatValue(const RailString& name, double data) override {
    return ask(kind_, number_, "SetStatValue", text_arg(name), f64_arg(data)).result;
  }
  RailResult SetStatIntValue(const RailString& name, int32_t data) override {
    return ask(kind_, number_, "SetStatIntValue", text_arg(name), i32_arg(data)).result;
  }
  RailResult UpdateAverageStatValue(const RailString& name, double data) override {
    return ask(kind_, number_, "UpdateAverageStatValue", text_arg(name), f64_arg(data)).result;
  }
  RailResult AsyncStoreStats(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncStoreStats", text_arg(user_data)).result;
  }

 private:
  uint64_t player_;
};

class GlobalStats : public Component<IRailGlobalStats> {
 public:
  GlobalStats() : Component("GlobalStats") {}
  RailResult GetStatCount() override { return ask(kind_, number_, "GetStatCount").result; }
  RailResult AsyncRequestGlobalStats(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestGlobalStats", text_arg(user_data)).result;
  }
  RailResult GetGlobalStatValue(const RailString& name, double* data) override {
    SimAnswer a = ask(kind_, number_, "GetGlobalStatValue", text_arg(name));
    if (data != 0 && a.has_f64) *data = a.f64;
    return a.result;
  }
};

class StatisticHelper : public IRailStatisticHelper {
 public:
  IRailPlayerStats* CreatePlayerStats(const RailID& player) override {
    if (ask("StatisticService", 0, "CreatePlayerStats", id_arg(player.get_id())).null_object) return 0;
    return new PlayerStats(player.get_id());
  }
  IRailGlobalStats* GetGlobalStats() override {
    if (ask("StatisticService", 0, "GetGlobalStats").null_object) return 0;
    return new GlobalStats();
  }
  RailResult AsyncGetNumberOfPlayer(const RailString& user_data) override {
    return ask("StatisticService", 0, "AsyncGetNumberOfPlayer", text_arg(user_data)).result;
  }
};

StatisticHelper* g_statistics = 0;

}  // namespace

namespace rail_sim {

IRailStatisticHelper* statistic_service() {
  if (g_statistics == 0) g_statistics = new StatisticHelper();
  return g_statistics;
}

}  // namespace rail_sim
