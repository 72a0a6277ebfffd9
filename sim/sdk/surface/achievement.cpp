// Achievement service and its objects.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class PlayerAchievement : public Component<IRailPlayerAchievement> {
 public:
  explicit PlayerAchievement(uint64_t player) : Component("PlayerAchievements"), player_(player) {}
  RailID GetRailID() override {
    ask(kind_, number_, "GetRailID");
    return RailID(player_);
  }
  RailResult AsyncRequestAchievementSummary(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestAchievementSummary", text_arg(user_data)).result;
  }
  RailResult AsyncRequestAchievement(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestAchievement", text_arg(user_data)).result;
  }
  RailResult HasAchieved(const RailString& name, bool* achieved) override {
    SimAnswer a = ask(kind_, number_, "HasAchieved", text_arg(name));
    if (achieved != 0 && a.has_flag) *achieved = a.flag != 0;
    return a.result;
  }
  RailResult GetAchievementInfo(const RailString& name, RailString* info) override {
    SimAnswer a = ask(kind_, number_, "GetAchievementInfo", text_arg(name));
    put_text(info, a);
    return a.result;
  }
  RailResult AsyncTriggerAchievementProgress(const RailString& name, uint32_t current_value, uint32_t max_value,
                                             const RailString& user_data) override {
    return ask(kind_, number_, "AsyncTriggerAchievementProgress", text_arg(name), u32_arg(current_value),
               u32_arg(max_value), text_arg(user_data))
        .result;
  }
  RailResult MakeAchievement(const RailString& name) override {
    return ask(kind_, number_, "MakeAchievement", text_arg(name)).result;
  }
  RailResult CancelAchievement(const RailString& name) override {
    return ask(kind_, number_, "CancelAchievement", text_arg(name)).result;
  }
  RailResult AsyncStoreAchievement(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncStoreAchievement", text_arg(user_data)).result;
  }

 private:
  uint64_t player_;
};

class GlobalAchievement : public Component<IRailGlobalAchievement> {
 public:
  GlobalAchievement() : Component("GlobalAchievements") {}
  RailResult GetAchievementCount() override { return ask(kind_, number_, "GetAchievementCount").result; }
  RailResult AsyncRequestAchievement(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncRequestAchievement", text_arg(user_data)).result;
  }
  RailResult GetGlobalAchievedPercent(const RailString& name, double* percent) override {
    SimAnswer a = ask(kind_, number_, "GetGlobalAchievedPercent", text_arg(name));
    if (percent != 0 && a.has_f64) *percent = a.f64;
    return a.result;
  }
};

class AchievementHelper : public IRailAchievementHelper {
 public:
  IRailPlayerAchievement* CreatePlayerAchievement(const RailID& player) override {
    if (ask("AchievementService", 0, "CreatePlayerAchievement", id_arg(player.get_id())).null_object) return 0;
    return new PlayerAchievement(player.get_id());
  }
  IRailGlobalAchievement* GetGlobalAchievement() override {
    if (ask("AchievementService", 0, "GetGlobalAchievement").null_object) return 0;
    return new GlobalAchievement();
  }
};

AchievementHelper* g_achievements = 0;

}  // namespace

namespace rail_sim {

IRailAchievementHelper* achievement_service() {
  if (g_achievements == 0) g_achievements = new AchievementHelper();
  return g_achievements;
}

}  // namespace rail_sim
