// The development backend's costs against the least the same work costs
// (bench/README.md): a leaderboard upload and a range of 100 entries on a
// board of 100,000 and 1,000,000 entries (against a sorted insert into the
// same entries, a partial sort of them, one pass over them); the profile
// reader (against reading and splitting the same lines); a store while much
// else is stored (against writing the same bytes once); the word filter
// (linear in the text, and in the words); firing with many answers pending
// (against none pending).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "sim/backend/ini_text.h"
#include "sim/backend/model_driver.h"
#include "sim/backend/profile.h"
#include "sim/backend/word_filter.h"

namespace {

using sim::f64_value;
using sim::i32_value;
using sim::id_value;
using sim::text_value;
using sim::u32_value;

constexpr std::uint64_t kPlayer = 76561198000000042u;

void silent(const char*) {}

std::wstring wide(const std::string& s) { return platform::path_from_utf8(s); }

// A model of this profile on a manual clock, initialised, its state folder
// emptied first.
struct Platform {
  Platform(sim::Profile profile, const std::string& folder) {
    sim::set_dev_log_sink(&silent);
    std::filesystem::remove_all(folder);
    model = std::make_unique<sim::Model>(std::move(profile), true, folder);
    driver = std::make_unique<sim::ModelDriver>(*model);
    driver->call("", 0, "RailNeedRestartAppForCheckingEnvironment", {id_value(2000123)});
    driver->export_called("railInitialize");
    driver->call("", 0, "RailInitialize");
  }
  // The answers to what was asked, after the latency.
  void answered() {
    model->advance_ms(1000);
    driver->fire();
  }
  std::unique_ptr<sim::Model> model;
  std::unique_ptr<sim::ModelDriver> driver;
};

// Scores 0, 2, 4, ...: the player's own uploads fall between them.
std::vector<sim::BoardEntry> entries(std::size_t n) {
  std::vector<sim::BoardEntry> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = {1000 + i, 2.0 * static_cast<double>(i), i % 3 == 0 ? "ghost" : ""};
  return out;
}

// A board of n entries, opened, with an entries object; made once per size.
struct BigBoard {
  explicit BigBoard(std::size_t n) {
    sim::Profile p;
    p.player_id = kPlayer;
    p.boards["Big"].entries = entries(n);
    platform = std::make_unique<Platform>(std::move(p), "dev-bench/board-" + std::to_string(n));
    sim::ModelDriver& d = *platform->driver;
    handle = d.make("LeaderboardService", 0, "OpenLeaderboard", {text_value("Big")});
    entries_object = d.make("LeaderboardHandle", handle, "CreateLeaderboardEntries");
    upload(1.0);  // in the middle of the board from here on
  }
  void upload(double score) {
    sim::ModelDriver& d = *platform->driver;
    d.export_called("railSetLeaderboardEntryRewrite");
    d.call("LeaderboardHandle", handle, "AsyncUploadLeaderboard",
           {i32_value(1), f64_value(score), u32_value(0), u32_value(0), u32_value(0), text_value("mine"), text_value("Big")});
    platform->answered();
  }
  void range(std::int32_t start, std::int32_t end, bool around) {
    sim::ModelDriver& d = *platform->driver;
    d.export_called(around ? "railLoadLeaderboardRangePlayer" : "railLoadLeaderboardRange");
    d.call("LeaderboardEntries", entries_object, "AsyncRequestLeaderboardEntries",
           {id_value(kPlayer), i32_value(1), i32_value(start), i32_value(end), u32_value(around ? 1 : 0), text_value("Big")});
    platform->answered();
  }
  std::unique_ptr<Platform> platform;
  std::uint32_t handle = 0;
  std::uint32_t entries_object = 0;
};

BigBoard& big_board(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<BigBoard>> boards;
  auto& b = boards[n];
  if (!b) b = std::make_unique<BigBoard>(n);
  return *b;
}

// The player's score moves from one end of the board's middle to the other
// and back: each upload moves it by half the board.
void BM_Upload(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  BigBoard& board = big_board(n);
  bool high = false;
  for (auto _ : state) {
    high = !high;
    board.upload(high ? static_cast<double>(n) * 1.5 + 1 : static_cast<double>(n) / 2 + 1);
  }
}

// The same entries in a vector kept sorted: the player's entry taken out and
// put in at its new place, found by binary search.
void BM_SortedInsertFloor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<sim::BoardEntry> sorted = entries(n);
  std::reverse(sorted.begin(), sorted.end());  // highest first
  const auto higher = [](const sim::BoardEntry& a, const sim::BoardEntry& b) { return a.score > b.score; };
  sim::BoardEntry mine{kPlayer, 1.0, "mine"};
  sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), mine, higher), mine);
  bool high = false;
  for (auto _ : state) {
    high = !high;
    auto at = std::lower_bound(sorted.begin(), sorted.end(), mine, higher);
    while (at->player != kPlayer) ++at;
    sorted.erase(at);
    mine.score = high ? static_cast<double>(n) * 1.5 + 1 : static_cast<double>(n) / 2 + 1;
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), mine, higher), mine);
    benchmark::DoNotOptimize(sorted.data());
  }
}

void BM_Range100(benchmark::State& state) {
  BigBoard& board = big_board(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) board.range(1, 100, false);
}

// The least an unsorted board needs for its first 100 ranks.
void BM_PartialSortFloor(benchmark::State& state) {
  const std::vector<sim::BoardEntry> all = entries(static_cast<std::size_t>(state.range(0)));
  std::vector<sim::BoardEntry> top(100);
  for (auto _ : state) {
    std::partial_sort_copy(all.begin(), all.end(), top.begin(), top.end(),
                           [](const sim::BoardEntry& a, const sim::BoardEntry& b) { return a.score > b.score; });
    benchmark::DoNotOptimize(top.data());
  }
}

void BM_AroundPlayer100(benchmark::State& state) {
  BigBoard& board = big_board(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) board.range(-50, 49, true);
}

// The least an unsorted board needs for the ranks around the player: one
// pass that counts who ranks before the player.
void BM_OnePassFloor(benchmark::State& state) {
  const std::vector<sim::BoardEntry> all = entries(static_cast<std::size_t>(state.range(0)));
  const double mine = static_cast<double>(all.size()) / 2 + 1;
  for (auto _ : state) {
    std::size_t before = 0;
    for (const sim::BoardEntry& e : all) before += e.score > mine ? 1 : 0;
    benchmark::DoNotOptimize(before);
  }
}

// Profiles, written once: a board of 100,000 entries; 20,000 achievements
// and statistics with 1,000 users.
const std::string& profile_file(const std::string& shape) {
  static std::map<std::string, std::string> files;
  std::string& path = files[shape];
  if (!path.empty()) return path;
  std::string text = "[player]\nid = 76561198000000042\nname = Wren\n";
  if (shape == "leaderboard") {
    text += "[leaderboard Scores]\nsort = descending\n";
    for (int i = 0; i < 100000; ++i) {
      text += "entry = " + std::to_string(76561198000100000 + i) + " " + std::to_string(i * 7 % 100003) +
              (i % 2 == 0 ? " ghost of round " + std::to_string(i) : "") + "\n";
    }
  } else {
    for (int i = 0; i < 10000; ++i) {
      text += "[achievement A" + std::to_string(i) + "]\nglobal_percent = " + std::to_string(i % 100) +
              ".5\ninfo = Win round " + std::to_string(i) + "\n[stat s" + std::to_string(i) + "]\nvalue = " +
              std::to_string(i) + "\nglobal = 1e6\n";
    }
    for (int i = 0; i < 1000; ++i) {
      text += "[user " + std::to_string(76561198000100000 + i) + "]\nname = User " + std::to_string(i) +
              "\nlevel = 3\nfriend = yes\nachieved = A1, A2\nstat.s1 = 5\n";
    }
  }
  std::filesystem::create_directories("dev-bench");
  path = "dev-bench/profile-" + shape + ".ini";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

const char* const kShapes[] = {"leaderboard", "sections"};

void BM_ReadProfile(benchmark::State& state) {
  const std::string& path = profile_file(kShapes[state.range(0)]);
  for (auto _ : state) {
    sim::Profile p;
    std::string error;
    if (!sim::read_profile(path, p, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(p.player_id);
  }
}

// The same file read, split into lines, each line trimmed and split at its
// = into key and value.
void BM_ReadAndSplitFloor(benchmark::State& state) {
  const std::wstring path = wide(profile_file(kShapes[state.range(0)]));
  for (auto _ : state) {
    std::string text;
    platform::read_file(path, text);
    std::size_t pieces = 0;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string_view line = sim::trim_blanks(std::string_view(text).substr(start, end - start));
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos) {
        pieces += sim::trim_blanks(line.substr(0, equals)).size() + sim::trim_blanks(line.substr(equals + 1)).size();
      }
      start = end + 1;
    }
    benchmark::DoNotOptimize(pieces);
  }
}

// A statistics store while the state holds much else: 100 files of 100 KB,
// and a board's stored scores of 1,000 players.
struct Stored {
  Stored() {
    sim::Profile p;
    p.player_id = kPlayer;
    for (int i = 0; i < 10; ++i) p.stats["s" + std::to_string(i)].value = i;
    p.boards["Scores"];
    platform = std::make_unique<Platform>(std::move(p), "dev-bench/stored");
    sim::ModelDriver& d = *platform->driver;
    d.export_called("railInitStats");
    stats = d.make("StatisticService", 0, "CreatePlayerStats", {id_value(kPlayer)});
    d.call("PlayerStats", stats, "AsyncRequestStats", {text_value("")});
    platform->answered();
    const std::string save(100 * 1024, 's');
    for (int i = 0; i < 100; ++i) {
      d.export_called("railStorageWrite");
      const std::uint32_t file = d.make("StorageService", 0, "CreateFile", {text_value("save" + std::to_string(i))});
      d.call("StorageFile", file, "Write", {sim::bytes_value(save), u32_value(static_cast<std::uint32_t>(save.size()))});
      d.call("StorageFile", file, "Close");
      d.release(file);
    }
    sim::BoardPart scores{"Scores", {}};
    for (std::uint64_t i = 0; i < 1000; ++i) scores.uploads[1000 + i] = {static_cast<double>(i), "x", i + 1};
    std::ofstream("dev-bench/stored/" + sim::board_part("Scores"), std::ios::binary)
        << sim::with_end_line(sim::part_text(scores));
  }
  // One statistic changed and stored.
  void store(double value) {
    sim::ModelDriver& d = *platform->driver;
    d.export_called("railSetStatValue");
    d.call("PlayerStats", stats, "SetStatValue", {text_value("s1"), f64_value(value)});
    d.export_called("railUpdateStats");
    d.call("PlayerStats", stats, "AsyncStoreStats", {text_value("")});
    platform->answered();
  }
  std::unique_ptr<Platform> platform;
  std::uint32_t stats = 0;
};

Stored& stored() {
  static Stored s;
  return s;
}

void BM_StatsStore(benchmark::State& state) {
  Stored& s = stored();
  double value = 0;
  for (auto _ : state) s.store(++value);
}

void BM_WriteSameBytesFloor(benchmark::State& state) {
  stored().store(1);
  std::string bytes;
  platform::read_file(wide("dev-bench/stored/" + sim::stats_part(kPlayer)), bytes);
  const std::wstring path = wide("dev-bench/stored/floor.ini");
  for (auto _ : state) {
    bool existed = false;
    platform::FileHandle f = platform::create_file(path, existed);
    platform::write_file(f, bytes.data(), bytes.size());
    platform::close_file(f);
    platform::remove_file(path);
  }
}

// Words of 4 to 11 letters, and a chat line that holds some of them.
std::vector<std::string> words(std::size_t n) {
  std::vector<std::string> out;
  std::uint64_t x = 88172645463325252u;
  for (std::size_t i = 0; i < n; ++i) {
    std::string w;
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    for (std::uint64_t k = 0, len = 4 + x % 8; k < len; ++k) w += static_cast<char>('a' + (x >> (5 * k + 3)) % 26);
    out.push_back(w);
  }
  return out;
}

const sim::WordFilter& filter(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<sim::WordFilter>> filters;
  auto& f = filters[n];
  if (!f) f = std::make_unique<sim::WordFilter>(words(n));
  return *f;
}

std::string chat(std::size_t characters) {
  const std::vector<std::string> some = words(50);
  std::string text;
  for (std::size_t i = 0; text.size() < characters; ++i) text += (i % 3 == 0 ? some[i % 50] : "well played") + std::string(" ");
  text.resize(characters);
  return text;
}

void BM_WordFilter(benchmark::State& state) {
  const sim::WordFilter& f = filter(static_cast<std::size_t>(state.range(1)));
  const std::string text = chat(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string t = text;
    benchmark::DoNotOptimize(f.filter(t));
  }
}

// Ten texts of a tenth of the length each: what one text costs when the
// filter is linear in it.
void BM_WordFilterTenths(benchmark::State& state) {
  const sim::WordFilter& f = filter(static_cast<std::size_t>(state.range(1)));
  const std::string text = chat(static_cast<std::size_t>(state.range(0)) / 10);
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      std::string t = text;
      benchmark::DoNotOptimize(f.filter(t));
    }
  }
}

// railFireEvents' own work with this many answers on their way (each due in
// ten minutes), and none due.
void BM_FirePending(benchmark::State& state) {
  sim::Profile p;
  p.latency_ms = 600000;
  Platform platform(std::move(p), "dev-bench/pending");
  sim::ModelDriver& d = *platform.driver;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    d.export_called("railGetPlayersOnline");
    d.call("StatisticService", 0, "AsyncGetNumberOfPlayer", {text_value("")});
  }
  for (auto _ : state) {
    platform.model->advance_ms(1);
    benchmark::DoNotOptimize(d.fire().size());
  }
}

}  // namespace

BENCHMARK(BM_Upload)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedInsertFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Range100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialSortFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AroundPlayer100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePassFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProfile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitFloor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSameBytesFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordFilter)->Args({1200, 1000})->Args({1200, 1000000})->Args({12000, 1000000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordFilterTenths)->Args({12000, 1000000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirePending)->Arg(0)->Arg(100000);
BENCHMARK_MAIN();
