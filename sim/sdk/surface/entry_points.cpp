// The six entry points of rail_api.dll, and the two more of the development
// SDK (KestraneDev.dll, the same surface), through which Kestrane gives it
// the profile of the platform it models and tells it each export's call.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class Factory : public IRailFactory {
 public:
  IRailPlayer* RailPlayer() override { return service("PlayerService", player_service()); }
  IRailUsersHelper* RailUsersHelper() override { return service("UsersService", users_service()); }
  void* RailGameServerHelper() override { return unused("GameServerHelper"); }
  IRailFriends* RailFriends() override { return service("FriendsService", friends_service()); }
  void* RailRoomHelper() override { return unused("RoomHelper"); }
  void* RailNetworkHelper() override { return unused("NetworkHelper"); }
  void* RailScreenshotHelper() override { return unused("ScreenshotHelper"); }
  void* RailVoiceHelper() override { return unused("VoiceHelper"); }
  void* RailApps() override { return unused("Apps"); }
  IRailStorageHelper* RailStorageHelper() override { return service("StorageService", storage_service()); }
  void* RailUserSpaceHelper() override { return unused("UserSpaceHelper"); }
  IRailStatisticHelper* RailStatisticHelper() override { return service("StatisticService", statistic_service()); }
  IRailLeaderboardHelper* RailLeaderboardHelper() override {
    return service("LeaderboardService", leaderboard_service());
  }
  IRailAchievementHelper* RailAchievementHelper() override {
    return service("AchievementService", achievement_service());
  }
  void* RailFloatingWindow() override { return unused("FloatingWindow"); }
  void* RailBrowserHelper() override { return unused("BrowserHelper"); }
  void* RailInGamePurchase() override { return unused("InGamePurchase"); }
  void* RailZoneServerHelper() override { return unused("ZoneServerHelper"); }
  IRailUtils* RailUtils() override { return service("UtilsService", utils_service()); }
  void* RailAssetsHelper() override { return unused("AssetsHelper"); }

 private:
  template <typename S>
  static S* service(const char* op, S* s) {
    return ask("RailFactory", 0, op).null_object ? 0 : s;
  }
  static void* unused(const char* op) {
    ask("RailFactory", 0, op);
    return 0;
  }
};

Factory* g_factory = 0;

}  // namespace

RAIL_API RailBool RailNeedRestartAppForCheckingEnvironment(RailGameID game_id, int argc, const char** argv) {
  SimArg argv_arg = blank_arg(SIM_ARG_U32);
  argv_arg.u32 = argv == 0 ? 0xFFFFFFFFu : (*argv == 0 ? 0u : 1u);  // 0: a null pointer is passed in argv
  SimAnswer a = ask("", 0, "RailNeedRestartAppForCheckingEnvironment", id_arg(game_id.get_id()), i32_arg(argc),
                    argv_arg);
  return rail_bool(a.has_flag && a.flag != 0);
}

RAIL_API RailBool RailInitialize() {
  SimAnswer a = ask("", 0, "RailInitialize");
  return rail_bool(!a.has_flag || a.flag != 0);
}

// Registered first: an event delivered during the call may be the new listener's.
RAIL_API void RailRegisterEvent(RAIL_EVENT_ID event_id, IRailEvent* listener) {
  sim_register_listener(event_id, listener);
  ask("", 0, "RailRegisterEvent", i32_arg(event_id));
}

RAIL_API IRailFactory* RailFactory() {
  if (ask("", 0, "RailFactory").null_object) return 0;
  if (g_factory == 0) g_factory = new Factory();
  return g_factory;
}

RAIL_API void RailFireEvents() {
  ask("", 0, "RailFireEvents");
  uint32_t due = sim_begin_fire();
  for (uint32_t i = 0; i < due; ++i) {
    const SimEvent* event = sim_next_event();
    if (event == 0) break;
    deliver_event(*event);
  }
  sim_end_fire();
}

RAIL_API void RailFinalize() {
  ask("", 0, "RailFinalize");
  sim_shutdown();
}

RAIL_API int32_t KestraneDevConfigure(const char* profile, char* error, uint32_t error_size) {
  return sim_model_configure(profile, error, error_size);
}

RAIL_API void KestraneDevExportCalled(const char* name) { sim_model_export_called(name); }
