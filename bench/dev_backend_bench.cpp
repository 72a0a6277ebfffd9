// The development backend's costs against the least the same work costs
// (bench/README.md): a leaderboard upload and a range of 100 entries on a
// board of 100,000 and 1,000,000 entries (against a sorted insert into the
// same entries, a partial sort of them, one pass over them); the profile
// reader (against reading and splitting the same lines); a store while much
// else is stored (against writing the same bytes once); the word filter
// (linear in the text, and in the words); firing with many answers pending
// (against none pending).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio.h"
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
    sim::BoardInfo& big = p.boards["Big"];
    for (const sim::BoardEntry& e : entries(n)) big.add(e.player, e.score, e.extra_info);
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
// and back: each upload moves it by half the board. The floor: the same
// entries in a vector kept sorted, the player's entry taken out and put in
// at its new place, found by binary search.
void upload(std::size_t n) {
  BigBoard& board = big_board(n);
  std::vector<sim::BoardEntry> sorted = entries(n);
  std::reverse(sorted.begin(), sorted.end());  // highest first
  const auto higher = [](const sim::BoardEntry& a, const sim::BoardEntry& b) { return a.score > b.score; };
  sim::BoardEntry mine{kPlayer, 1.0, "mine"};
  sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), mine, higher), mine);
  const auto next = [n](bool& high) {
    high = !high;
    return high ? static_cast<double>(n) * 1.5 + 1 : static_cast<double>(n) / 2 + 1;
  };
  bool ours_high = false, floor_high = false;
  bench::compare([&] { board.upload(next(ours_high)); },
                 [&] {
                   auto at = std::lower_bound(sorted.begin(), sorted.end(), mine, higher);
                   while (at->player != kPlayer) ++at;
                   sorted.erase(at);
                   mine.score = next(floor_high);
                   sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), mine, higher), mine);
                   benchmark::DoNotOptimize(sorted.data());
                 });
}

// Ranks 1 to 100, against the least an unsorted board needs for them: a
// partial sort.
void range(std::size_t n) {
  BigBoard& board = big_board(n);
  const std::vector<sim::BoardEntry> all = entries(n);
  std::vector<sim::BoardEntry> top(100);
  bench::compare([&] { board.range(1, 100, false); },
                 [&] {
                   std::partial_sort_copy(all.begin(), all.end(), top.begin(), top.end(),
                                          [](const sim::BoardEntry& a, const sim::BoardEntry& b) { return a.score > b.score; });
                   benchmark::DoNotOptimize(top.data());
                 });
}

// 100 ranks around the player's own, against the least an unsorted board
// needs for them: one pass that counts who ranks before the player.
void around_player(std::size_t n) {
  BigBoard& board = big_board(n);
  const std::vector<sim::BoardEntry> all = entries(n);
  const double mine = static_cast<double>(all.size()) / 2 + 1;
  bench::compare([&] { board.range(-50, 49, true); },
                 [&] {
                   std::size_t before = 0;
                   for (const sim::BoardEntry& e : all) before += e.score > mine ? 1 : 0;
                   benchmark::DoNotOptimize(before);
                 });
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

// The profile read, against the same file read, split into lines, each
// line trimmed and split at its = into key and value.
void read_profile(const char* shape) {
  const std::string& path = profile_file(shape);
  const std::wstring wide_path = wide(path);
  bench::compare(
      [&] {
        sim::Profile p;
        std::string error;
        if (!sim::read_profile(path, p, error)) bench::fail(error.c_str());
        benchmark::DoNotOptimize(p.player_id);
      },
      [&] {
        std::string text;
        platform::read_file(wide_path, text);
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
      });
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

// A statistic stored, against writing the bytes of its stored part once.
void stats_store() {
  Stored& s = stored();
  s.store(1);
  std::string bytes;
  platform::read_file(wide("dev-bench/stored/" + sim::stats_part(kPlayer)), bytes);
  const std::wstring path = wide("dev-bench/stored/floor.ini");
  double value = 1;
  bench::compare([&] { s.store(++value); },
                 [&] {
                   bool existed = false;
                   platform::FileHandle f = platform::create_file(path, existed);
                   platform::write_file(f, bytes.data(), bytes.size());
                   platform::close_file(f);
                   platform::remove_file(path);
                 });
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

// A text of `characters` filtered by `words` words, against the same text
// by `floor_words` words; or, with `tenths`, against ten texts of a tenth
// of its length by the same words: what one text costs when the filter is
// linear in it.
void word_filter(std::size_t characters, std::size_t words, std::size_t floor_words, bool tenths) {
  const sim::WordFilter& f = filter(words);
  const sim::WordFilter& g = filter(floor_words);
  const std::string text = chat(characters);
  const std::string tenth = chat(characters / 10);
  bench::compare(
      [&] {
        std::string t = text;
        benchmark::DoNotOptimize(f.filter(t));
      },
      [&] {
        for (int i = 0; i < (tenths ? 10 : 1); ++i) {
          std::string t = tenths ? tenth : text;
          benchmark::DoNotOptimize(g.filter(t));
        }
      });
}

// railFireEvents' own work with 100,000 answers on their way (each due in
// ten minutes) and none due, against none on their way.
void fire_pending() {
  std::unique_ptr<Platform> platforms[2];
  for (int k = 0; k < 2; ++k) {
    sim::Profile p;
    p.latency_ms = 600000;
    platforms[k] = std::make_unique<Platform>(std::move(p), "dev-bench/pending-" + std::to_string(k));
    sim::ModelDriver& d = *platforms[k]->driver;
    for (int i = 0; i < (k == 0 ? 100000 : 0); ++i) {
      d.export_called("railGetPlayersOnline");
      d.call("StatisticService", 0, "AsyncGetNumberOfPlayer", {text_value("")});
    }
  }
  const auto fire = [](Platform& platform) {
    platform.model->advance_ms(1);
    benchmark::DoNotOptimize(platform.driver->fire().size());
  };
  bench::compare([&] { fire(*platforms[0]); }, [&] { fire(*platforms[1]); });
}

const bench::Comparison upload_100000("dev_upload_100000", bench::counted, [] { upload(100000); });
const bench::Comparison upload_1000000("dev_upload_1000000", bench::counted, [] { upload(1000000); });
const bench::Comparison range_100000("dev_range_100000", bench::counted, [] { range(100000); });
const bench::Comparison range_1000000("dev_range_1000000", bench::counted, [] { range(1000000); });
const bench::Comparison around_100000("dev_around_player_100000", bench::counted, [] { around_player(100000); });
const bench::Comparison around_1000000("dev_around_player_1000000", bench::counted, [] { around_player(1000000); });
const bench::Comparison profile_board("dev_profile_leaderboard", bench::counted, [] { read_profile("leaderboard"); });
const bench::Comparison profile_sections("dev_profile_sections", bench::counted, [] { read_profile("sections"); });
const bench::Comparison store("dev_stats_store", bench::counted, stats_store);
const bench::Comparison filter_words("dev_word_filter_words", bench::counted, [] { word_filter(1200, 1000000, 1000, false); });
const bench::Comparison filter_text("dev_word_filter_text", bench::counted, [] { word_filter(12000, 1000000, 1000000, true); });
const bench::Comparison pending("dev_fire_pending", bench::counted, fire_pending);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
