// An in-process leaderboard entries object that hands out prepared entries,
// filling the record it is given as the SDK does: for the JSON writer's unit
// tests and the benchmark, which need no SDK around it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/sdk/rail_leaderboards.h"

struct PreparedEntry {
  std::uint64_t player = 0;
  double score = 0;
  std::int32_t rank = 0;
  std::string extra_info;  // may hold zero bytes: the text ends at the first
  std::int32_t result = 0;  // GetEntry's result for this index; not 0 fills nothing
};

inline void fill_entry_record(rail::LeaderboardEntryRecord& record, const PreparedEntry& e) {
  record.player.id = e.player;
  record.score = e.score;
  record.rank = e.rank;
  // The SDK's count includes the terminating zero.
  record.extra_info.assign(e.extra_info.c_str(), static_cast<std::uint32_t>(e.extra_info.size() + 1));
}

class PreparedEntries : public rail::LeaderboardEntries {
 public:
  explicit PreparedEntries(std::vector<PreparedEntry> entries)
      : entries_(std::move(entries)), count_(static_cast<std::int32_t>(entries_.size())) {}
  void unused_1() override {}
  void Dispose() override {}
  void unused_3() override {}
  void unused_4() override {}
  void unused_5() override {}
  std::int32_t RequestEntries(const rail::RailID*, const rail::LeaderboardRangeRecord*, const rail::RailString&) override {
    return 0;
  }
  void unused_7() override {}
  std::int32_t EntryCount() override { return count_; }
  std::int32_t GetEntry(std::uint32_t index, rail::LeaderboardEntryRecord* record) override {
    const PreparedEntry& e = entries_.at(index);
    if (e.result != 0) return e.result;
    fill_entry_record(*record, e);
    return 0;
  }

  // What EntryCount answers, whatever the entries held.
  void set_count(std::int32_t count) { count_ = count; }

 private:
  std::vector<PreparedEntry> entries_;
  std::int32_t count_;
};
