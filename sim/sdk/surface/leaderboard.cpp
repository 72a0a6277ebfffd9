// Leaderboard service, leaderboards and their entries.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;

namespace {

class LeaderboardEntries : public Component<IRailLeaderboardEntries> {
 public:
  explicit LeaderboardEntries(uint32_t board) : Component("LeaderboardEntries"), board_(board) {}
  RailID GetRailID() override {
    ask(kind_, number_, "GetRailID");
    return RailID(0);
  }
  RailResult GetLeaderboardName(RailString* name) override {
    SimAnswer a = ask(kind_, number_, "GetLeaderboardName");
    put_text(name, a);
    return a.result;
  }
  RailResult GetParameters(LeaderboardParameters*) override { return ask(kind_, number_, "GetParameters").result; }
  RailResult AsyncRequestLeaderboardEntries(const RailID* player, const LeaderboardParameters* param,
                                            const RailString& user_data) override {
    SimArg kind = i32_arg(param != 0 ? param->type : -999);
    SimArg start = i32_arg(param != 0 ? param->range_start : 0);
    SimArg end = i32_arg(param != 0 ? param->range_end : 0);
    SimArg flag = u32_arg(param != 0 ? static_cast<uint8_t>(param->user_coordinate) : 0);
    return ask(kind_, number_, "AsyncRequestLeaderboardEntries", id_arg(player != 0 ? player->get_id() : 0), kind,
               start, end, flag, text_arg(user_data), u32_arg(board_))
        .result;
  }
  RailResult GetLeaderboardType() override { return ask(kind_, number_, "GetLeaderboardType").result; }
  uint32_t GetEntriesCount() override { return ask(kind_, number_, "GetEntriesCount").u32; }
  RailResult GetLeaderboardEntry(uint32_t index, LeaderboardEntry* entry) override {
    SimAnswer a = ask(kind_, number_, "GetLeaderboardEntry", u32_arg(index));
    if (entry != 0 && a.result == 0) {
      entry->player_id.set_id(a.u64);
      entry->score = a.f64;
      entry->rank = a.i32;
      put_text(&entry->additional_infomation, a);
    }
    return a.result;
  }

 private:
  uint32_t board_;
};

class Leaderboard : public Component<IRailLeaderboard> {
 public:
  Leaderboard() : Component("LeaderboardHandle") {}
  ~Leaderboard() override { give_back(kind_, number_, "delete"); }
  // Destruction keeps the memory, as Release does: give_back frees it later.
  static void operator delete(void*) {}

  RailResult GetLeaderboardName(RailString* name) override {
    SimAnswer a = ask(kind_, number_, "GetLeaderboardName");
    put_text(name, a);
    return a.result;
  }
  int32_t GetTotalEntriesCount() override { return ask(kind_, number_, "GetTotalEntriesCount").result; }
  RailResult AsyncGetLeaderboard(const RailString& user_data) override {
    return ask(kind_, number_, "AsyncGetLeaderboard", text_arg(user_data)).result;
  }
  RailResult GetLeaderboardParameters(LeaderboardParameters*) override {
    return ask(kind_, number_, "GetLeaderboardParameters").result;
  }
  IRailLeaderboardEntries* CreateLeaderboardEntries() override {
    if (ask(kind_, number_, "CreateLeaderboardEntries").null_object) return 0;
    return new LeaderboardEntries(number_);
  }
  RailResult AsyncUploadLeaderboard(const LeaderboardUploadParam* param, const RailString& user_data) override {
    if (param == 0) return ask(kind_, number_, "AsyncUploadLeaderboard", text_arg(user_data)).result;
    return ask(kind_, number_, "AsyncUploadLeaderboard", i32_arg(param->type), f64_arg(param->score),
               u32_arg(param->reserved[0]), u32_arg(param->reserved[1]), u32_arg(param->reserved[2]),
               text_arg(param->additional_infomation), text_arg(user_data))
        .result;
  }
};

class LeaderboardHelper : public IRailLeaderboardHelper {
 public:
  RailResult GetLeaderboardCount() override { return ask("LeaderboardService", 0, "GetLeaderboardCount").result; }
  IRailLeaderboard* OpenLeaderboard(const RailString& name) override {
    if (ask("LeaderboardService", 0, "OpenLeaderboard", text_arg(name)).null_object) return 0;
    return new Leaderboard();
  }
};

LeaderboardHelper* g_leaderboards = 0;

}  // namespace

namespace rail_sim {

IRailLeaderboardHelper* leaderboard_service() {
  if (g_leaderboards == 0) g_leaderboards = new LeaderboardHelper();
  return g_leaderboards;
}

}  // namespace rail_sim
