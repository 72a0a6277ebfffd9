// rail SDK stand-in: leaderboards.
#ifndef RAIL_LEADERBOARD_H
#define RAIL_LEADERBOARD_H

#include "rail/rail_component.h"
#include "rail/rail_event.h"

namespace rail {

// The 32-bit SDK packs these to 4 bytes. Natively they keep their natural
// alignment, so that no text sits at a misaligned address.
#if defined(_MSC_VER)
#pragma pack(push, 4)
#endif
struct LeaderboardUploadParam {
  int32_t type;  // 1 rewrite, 2 keep the best
  double score;
  uint32_t reserved[3];
  RailString additional_infomation;
};

struct LeaderboardParameters {
  int32_t type;
  int32_t range_start;
  int32_t range_end;
  bool user_coordinate;
};

struct LeaderboardEntry {
  RailID player_id;
  double score;
  int32_t rank;
  uint32_t reserved0;
  uint32_t reserved1;
  RailString additional_infomation;
};
#if defined(_MSC_VER)
#pragma pack(pop)
#endif

class IRailLeaderboardEntries : public IRailComponent {
 public:
  virtual RailID GetRailID() = 0;
  virtual RailResult GetLeaderboardName(RailString* name) = 0;
  virtual RailResult GetParameters(LeaderboardParameters* param) = 0;
  virtual RailResult AsyncRequestLeaderboardEntries(const RailID* player, const LeaderboardParameters* param,
                                                    const RailString& user_data) = 0;
  virtual RailResult GetLeaderboardType() = 0;
  virtual uint32_t GetEntriesCount() = 0;
  virtual RailResult GetLeaderboardEntry(uint32_t index, LeaderboardEntry* entry) = 0;
};

class IRailLeaderboard : public IRailComponent {
 public:
  virtual ~IRailLeaderboard() {}
  virtual RailResult GetLeaderboardName(RailString* name) = 0;
  virtual int32_t GetTotalEntriesCount() = 0;
  virtual RailResult AsyncGetLeaderboard(const RailString& user_data) = 0;
  virtual RailResult GetLeaderboardParameters(LeaderboardParameters* param) = 0;
  virtual IRailLeaderboardEntries* CreateLeaderboardEntries() = 0;
  virtual RailResult AsyncUploadLeaderboard(const LeaderboardUploadParam* param, const RailString& user_data) = 0;
};

class IRailLeaderboardHelper {
 public:
  virtual RailResult GetLeaderboardCount() = 0;
  virtual IRailLeaderboard* OpenLeaderboard(const RailString& name) = 0;
};

namespace rail_event {
struct LeaderboardReceived : public EventBase {
  RailString leaderboard_name;
  bool does_exist;
};
}  // namespace rail_event

#if defined(_MSC_VER)
static_assert(offsetof(LeaderboardUploadParam, score) == 4, "score at byte 4");
static_assert(offsetof(LeaderboardUploadParam, additional_infomation) == 24, "extra info at byte 24");
static_assert(sizeof(LeaderboardUploadParam) == 40, "upload record: 40 bytes");
static_assert(sizeof(LeaderboardParameters) == 16, "range record: 16 bytes");
static_assert(offsetof(LeaderboardParameters, user_coordinate) == 12, "player flag at byte 12");
static_assert(offsetof(LeaderboardEntry, rank) == 16, "rank at byte 16");
static_assert(offsetof(LeaderboardEntry, additional_infomation) == 28, "extra info at byte 28");
static_assert(sizeof(LeaderboardEntry) == 44, "entry record: 44 bytes");
static_assert(offsetof(rail_event::LeaderboardReceived, leaderboard_name) == 40, "name at byte 40");
static_assert(offsetof(rail_event::LeaderboardReceived, does_exist) == 56, "flag at byte 56");
#endif

}  // namespace rail

#endif
