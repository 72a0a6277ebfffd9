// railGetLeaderboardData against the least its approach can cost (the same
// entries built into a Json::Value and written by jsoncpp, no SDK in between)
// and against a copy of the finished text (the limit).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "core/rail_id.h"
#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboards_internal.h"

extern "C" const char* railGetLeaderboardData(const char* name);

namespace {

struct Entry {
  rail::RailID player;
  double score;
  std::int32_t rank;
  std::string extra_info;
};

std::vector<Entry> make_entries(std::size_t n) {
  std::vector<Entry> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i].player.id = 76561198000000000ull + i;
    out[i].score = 100000.0 / static_cast<double>(i + 1);
    out[i].rank = static_cast<std::int32_t>(i + 1);
    out[i].extra_info = i % 3 == 0 ? "" : "level " + std::to_string(i % 40) + " \"fast\"";
  }
  return out;
}

// An SDK that hands out prepared entries as the real one fills records.
class PreparedEntries final : public rail::LeaderboardEntries {
 public:
  explicit PreparedEntries(const std::vector<Entry>& entries) : entries_(entries) {}
  void unused_1() override {}
  void Dispose() override {}
  void unused_3() override {}
  void unused_4() override {}
  void unused_5() override {}
  std::int32_t RequestEntries(const rail::RailID*, const rail::LeaderboardRangeRecord*, const rail::RailString&) override {
    return 0;
  }
  void unused_7() override {}
  std::int32_t EntryCount() override { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t GetEntry(std::uint32_t index, rail::LeaderboardEntryRecord* record) override {
    const Entry& e = entries_[index];
    record->player = e.player;
    record->score = e.score;
    record->rank = e.rank;
    record->extra_info.assign_text(e.extra_info.c_str());
    return 0;
  }

 private:
  const std::vector<Entry>& entries_;
};

class PreparedService final : public rail::LeaderboardService {
 public:
  void unused_1() override {}
  rail::LeaderboardHandle* OpenLeaderboard(const rail::RailString&) override { return nullptr; }
};

void BM_Export(benchmark::State& state) {
  const std::vector<Entry> entries = make_entries(static_cast<std::size_t>(state.range(0)));
  PreparedService service;
  PreparedEntries sdk_entries(entries);
  g_leaderboards.leaderboard_service = &service;
  g_leaderboards.leaderboard_entries["Scores"] = &sdk_entries;
  for (auto _ : state) benchmark::DoNotOptimize(railGetLeaderboardData("Scores"));
  g_leaderboards.leaderboard_entries.clear();
  g_leaderboards.leaderboard_service = nullptr;
}

void BM_Baseline(benchmark::State& state) {
  const std::vector<Entry> entries = make_entries(static_cast<std::size_t>(state.range(0)));
  Json::FastWriter writer;
  std::string text;
  for (auto _ : state) {
    Json::Value list(Json::arrayValue);
    for (std::size_t i = entries.size(); i-- > 0;) {
      const Entry& e = entries[i];
      Json::Value entry(Json::objectValue);
      entry["player_id"] = format_rail_id(e.player);
      entry["value"] = e.score;
      entry["rank"] = e.rank;
      entry["extra_info"] = e.extra_info;
      list.append(std::move(entry));
    }
    text = writer.write(list);
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_CopyOfText(benchmark::State& state) {
  const std::vector<Entry> entries = make_entries(static_cast<std::size_t>(state.range(0)));
  PreparedService service;
  PreparedEntries sdk_entries(entries);
  g_leaderboards.leaderboard_service = &service;
  g_leaderboards.leaderboard_entries["Scores"] = &sdk_entries;
  const std::string finished = railGetLeaderboardData("Scores");
  g_leaderboards.leaderboard_entries.clear();
  g_leaderboards.leaderboard_service = nullptr;
  std::string copy;
  for (auto _ : state) {
    copy.assign(finished);
    benchmark::DoNotOptimize(copy.data());
  }
}

}  // namespace

BENCHMARK(BM_Export)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfText)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
