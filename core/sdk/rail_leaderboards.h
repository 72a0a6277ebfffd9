// The SDK's leaderboard service, a leaderboard's handle and entries object,
// and the records exchanged with them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sdk/rail_abi.h"
#include "core/sdk/rail_event.h"
#include "core/sdk/rail_types.h"

namespace rail {

// Declares the interfaces and records through which leaderboards are reached. A service opens a
// handle by name; the handle requests the board, uploads scores and creates entries objects, and
// an entries object requests a range and is then read by index. The requests and uploads take a
// tag text and are answered by events 2201 to 2203. Calls go by position in the virtual table, so
// the operations, unused ones included, must keep their order.
constexpr std::int32_t kEventLeaderboardReceived = 2201;         // RequestLeaderboard answered
constexpr std::int32_t kEventLeaderboardEntriesReceived = 2202;  // RequestEntries answered
constexpr std::int32_t kEventLeaderboardUploaded = 2203;         // UploadEntry answered

constexpr std::int32_t kUploadRewrite = 1;
constexpr std::int32_t kUploadKeepBest = 2;

// The 32-bit SDK packs these to 4 bytes: the score of an upload starts at
// byte 4. Natively both sides keep the natural alignment (a packed text
// would sit at a misaligned address).
#if RAIL_MSVC_ABI
#pragma pack(push, 4)
#endif
// With 4-byte packing, kind takes bytes 0 to 3, score 4 to 11, reserved 12 to 23 and the text 24
// to 39. Natural alignment would move score to byte 8.
struct LeaderboardUploadRecord {
  std::int32_t kind = 0;
  double score = 0;
  std::uint32_t reserved[3] = {0, 0, 0};
  RailString extra_info{""};
};

struct LeaderboardRangeRecord {
  std::int32_t kind = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  // One byte at offset 12; padding to the 4-byte alignment brings the record to 16.
  std::uint8_t player_flag = 0;
};

// Its fields end at byte 44, which is no multiple of 8, so without the packing the size would
// round up to 48.
struct LeaderboardEntryRecord {
  RailID player;
  double score = 0;
  std::int32_t rank = 0;
  std::uint32_t reserved[2] = {0, 0};
  RailString extra_info{""};
};
#if RAIL_MSVC_ABI
#pragma pack(pop)
#endif

// Event 2201.
struct LeaderboardLoadedRecord : RailEventHeader {
  RailString name;
  std::uint8_t exists;
};

class LeaderboardEntries {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
  virtual void unused_3() = 0;
  virtual void unused_4() = 0;
  virtual void unused_5() = 0;
  virtual std::int32_t RequestEntries(const RailID* player, const LeaderboardRangeRecord* range,
                                      const RailString& tag) = 0;  // 6
  virtual void unused_7() = 0;
  virtual std::int32_t EntryCount() = 0;  // 8: a signed count; below 0 holds nothing
  // The index is unsigned but EntryCount is signed: a count of -1 converted to unsigned becomes
  // 4294967295, so test the sign before looping.
  virtual std::int32_t GetEntry(std::uint32_t index, LeaderboardEntryRecord* entry) = 0;  // 9
};

class LeaderboardHandle {
 public:
  virtual void unused_1() = 0;
  virtual void Dispose() = 0;  // 2
#if RAIL_MSVC_ABI
  virtual void* DeletingDestructor(unsigned int flags) = 0;  // 3: MSVC's one destructor slot
#else
  // g++ gives this two table slots, so natively each later operation sits one place beyond its
  // number here.
  virtual ~LeaderboardHandle() = default;  // 3 (and its Itanium twin)
#endif
  virtual void unused_4() = 0;
  virtual void unused_5() = 0;
  virtual std::int32_t RequestLeaderboard(const RailString& tag) = 0;  // 6
  virtual void unused_7() = 0;
  virtual LeaderboardEntries* CreateEntries() = 0;  // 8
  virtual std::int32_t UploadEntry(const LeaderboardUploadRecord* record, const RailString& tag) = 0;  // 9
};

class LeaderboardService {
 public:
  virtual void unused_1() = 0;
  virtual LeaderboardHandle* OpenLeaderboard(const RailString& name) = 0;  // 2
};

#if RAIL_MSVC_ABI
// Checked only in the 32-bit Windows build; a native build compiles even when an edit shifts a
// field.
static_assert(offsetof(LeaderboardUploadRecord, score) == 4, "upload score at byte 4");
static_assert(offsetof(LeaderboardUploadRecord, reserved) == 12, "upload zero words at byte 12");
static_assert(offsetof(LeaderboardUploadRecord, extra_info) == 24, "upload extra info at byte 24");
static_assert(sizeof(LeaderboardUploadRecord) == 40, "upload record: 40 bytes");
static_assert(offsetof(LeaderboardRangeRecord, start) == 4, "range start at byte 4");
static_assert(offsetof(LeaderboardRangeRecord, end) == 8, "range end at byte 8");
static_assert(offsetof(LeaderboardRangeRecord, player_flag) == 12, "player flag at byte 12");
static_assert(sizeof(LeaderboardRangeRecord) == 16, "range record: 16 bytes");
static_assert(offsetof(LeaderboardEntryRecord, score) == 8, "entry score at byte 8");
static_assert(offsetof(LeaderboardEntryRecord, rank) == 16, "entry rank at byte 16");
static_assert(offsetof(LeaderboardEntryRecord, extra_info) == 28, "entry extra info at byte 28");
static_assert(sizeof(LeaderboardEntryRecord) == 44, "entry record: 44 bytes");
static_assert(offsetof(LeaderboardLoadedRecord, name) == 40, "leaderboard name at byte 40");
static_assert(offsetof(LeaderboardLoadedRecord, exists) == 56, "existence flag at byte 56");
#endif

}  // namespace rail
