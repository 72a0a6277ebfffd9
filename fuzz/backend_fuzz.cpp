// Fuzz target `backend`: the development backend's profile reader, its
// stored state's reader and writer, and the platform model itself.
//
// One input is a profile (raw bytes, or one made from the input's choices of
// sections, names and odd values), parts of a stored state laid into the
// state folder (raw bytes, or a valid part cut or changed), and a session of
// SDK operations as Kestrane makes them, for two instances of the game on
// the same folder at once (each its own model, of the same player or of
// another), with the answers fired, objects released and instances started
// again. Findings: a crash or a sanitizer's report, and a stored part that
// does not read back as written: every file in the state folder, after
// every step, must read (its end line and checksum, its sections) into a
// part that writes the very same text again; and every part that reads at
// all must write a text that reads back into the same part.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz/byte_reader.h"
#include "sim/backend/model_driver.h"
#include "sim/backend/profile.h"
#include "sim/backend/state_store.h"

namespace {

namespace fs = std::filesystem;
using sim::f64_value;
using sim::i32_value;
using sim::id_value;
using sim::text_value;
using sim::u32_value;

constexpr std::uint64_t kPlayer = 42;
constexpr std::uint64_t kOther = 43;

std::string g_folder;

void silent(const char*) {}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

// Names the profile and the session both pick from, so that they meet.
const char* const kNames[] = {"A", "B", "kills", "Scores", "save.dat", "caf\xC3\xA9", "x y", "\"q\"", "]", ""};
std::string name(ByteReader& in) {
  const std::uint8_t b = in.byte();
  if (b < 200) return kNames[b % (sizeof kNames / sizeof kNames[0])];
  return in.bytes(b % 8);
}

double odd_number(ByteReader& in) {
  const double some[] = {0, -0.0, 1, -3, 61.5, 1e308, -1e308, 5e-324, 1.0 / 0.0, -1.0 / 0.0, 0.0 / 0.0, 123456789012345678.0};
  const std::uint8_t b = in.byte();
  return b < 192 ? some[b % (sizeof some / sizeof some[0])] : in.f64_bits();
}

std::string number_text(ByteReader& in) {
  const char* const forms[] = {"12", "-3", "61.5", ".5", "1e6", "1e309", "-1e-400", "inf", "nan", "0x10", "+5", "5.", "7 8"};
  const std::uint8_t b = in.byte();
  return b < 200 ? forms[b % (sizeof forms / sizeof forms[0])] : in.bytes(b % 6);
}

std::string quoted_or_plain(const std::string& text, ByteReader& in) {
  return in.byte() % 2 == 0 ? sim::ini_quote(text) : text;
}

// A profile made of the input's choices: mostly valid, with odd values.
std::string made_profile(ByteReader& in, std::uint64_t player) {
  std::string p = "[player]\nid = " + std::to_string(player) + "\n[user " + std::to_string(player == kPlayer ? kOther : kPlayer) +
                  "]\nfriend = yes\n[backend]\nlatency = " + std::to_string(in.byte()) + "\n";
  const int sections = in.byte() % 12;
  for (int i = 0; i < sections; ++i) {
    const std::uint8_t kind = in.byte();
    const std::string n = sim::ini_name(name(in));
    switch (kind % 8) {
      case 0:
        p += "[achievement " + n + "]\nunlocked = " + (in.byte() % 2 ? "yes" : "no") + "\nmax = " + std::to_string(in.byte() % 4) + "\n";
        break;
      case 1:
        p += "[stat " + n + "]\nvalue = " + number_text(in) + "\nglobal = " + number_text(in) + "\n";
        break;
      case 2: {
        p += "[leaderboard " + n + "]\nsort = " + (in.byte() % 2 ? "ascending" : "descending") + "\n";
        for (int e = in.byte() % 6; e > 0; --e) {
          p += "entry = " + std::to_string(in.byte() % 4 + 40) + " " + number_text(in) + " " +
               quoted_or_plain(in.bytes(in.byte() % 6), in) + "\n";
        }
        break;
      }
      case 3:
        p += "[file " + n + "]\ncontent = " + quoted_or_plain(in.bytes(in.byte() % 16), in) + "\n";
        break;
      case 4:
        p += "[word_filter]\nwords = " + in.bytes(in.byte() % 12) + "\n";
        break;
      case 5: {
        const char* const exports[] = {"railSyncAchievement", "railUpdateStats", "railSetLeaderboardEntryBest",
                                       "railStorageWrite", "railLoadLeaderboardRange", "railInitStats"};
        p += "[faults]\n" + std::string(in.byte() % 2 ? "fail = " : "never_answer = ") + exports[in.byte() % 6] + " " +
             std::to_string(in.byte() % 4) + "\n";
        break;
      }
      case 6:
        p += "[game]\nid = " + std::to_string(in.byte() % 2 ? 2000123 : 7) + "\n";
        break;
      default:
        p += in.bytes(in.byte() % 24) + "\n";  // anything at all
    }
  }
  return p;
}

// Every part in the state folder reads back as written.
void check_state() {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(g_folder, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    const std::string path = it->path().string();
    const std::string file = it->path().filename().string();
    if (!it->is_regular_file() || file == "state.lock" || file.find(".corrupt") != std::string::npos ||
        file.find(".tmp-") != std::string::npos) {
      continue;
    }
    // (Parts the input laid there itself, and that no store replaced, may
    // be anything; the model's own are recognised by their checksum.)
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::string_view body;
    std::string why;
    if (!sim::without_end_line(text, body, why)) continue;
    sim::IniError error;
    const auto round_trip = [&](auto part) {
      if (!sim::read_part(body, part, error)) finding(path + ": written, but does not read: " + error.problem);
      if (sim::part_text(part) != body) finding(path + ": does not write back as it reads:\n" + std::string(body));
    };
    if (file == "achievements.ini") {
      round_trip(sim::AchievementsPart{});
    } else if (file == "stats.ini") {
      round_trip(sim::StatsPart{});
    } else if (file.rfind("leaderboard-", 0) == 0) {
      round_trip(sim::BoardPart{});
    } else if (file.rfind("file-", 0) == 0) {
      round_trip(sim::FilePart{});
    }
  }
}

// Any text that reads as a part writes a text that reads back the same.
template <class Part>
void check_reader(const std::string& text) {
  Part part;
  sim::IniError error;
  if (!sim::read_part(text, part, error)) return;
  const std::string written = sim::part_text(part);
  Part again;
  if (!sim::read_part(written, again, error)) finding("a part written from one read does not read: " + error.problem);
  if (sim::part_text(again) != written) finding("a part read, written and read again changed:\n" + written);
}

// One instance of the game: a model and what Kestrane holds of it.
struct Instance {
  std::unique_ptr<sim::Model> model;
  std::unique_ptr<sim::ModelDriver> d;
  std::uint32_t achievements = 0, global_achievements = 0, stats = 0, global_stats = 0;
  std::vector<std::uint32_t> handles, entries, others;
  std::uint64_t player = kPlayer;

  void start(const std::string& profile_text, std::uint64_t who) {
    *this = Instance{};
    player = who;
    sim::Profile profile;
    std::string error;
    if (!sim::read_profile_text(profile_text, "fuzz.ini", profile, error)) {
      profile = sim::Profile{};
      profile.player_id = who;
    }
    model = std::make_unique<sim::Model>(std::move(profile), true, g_folder);
    d = std::make_unique<sim::ModelDriver>(*model);
    d->export_called("railInitialize");
    d->call("", 0, "RailNeedRestartAppForCheckingEnvironment", {id_value(2000123)});
    d->call("", 0, "RailInitialize");
  }

  std::uint32_t pick(const std::vector<std::uint32_t>& v, ByteReader& in) { return v.empty() ? 0 : v[in.byte() % v.size()]; }

  // One step; true when it may have written the stored state (an answer
  // fired, a file written or deleted).
  bool step(ByteReader& in) {
    const std::uint8_t op = in.byte();
    switch (op % 20) {
      case 0:
        model->advance_ms(in.byte() * 4u);
        d->fire();
        break;
      case 1:
        d->export_called("railInitAcheivements");
        achievements = d->make("AchievementService", 0, "CreatePlayerAchievement", {id_value(player)});
        d->call("PlayerAchievements", achievements, "AsyncRequestAchievement", {text_value("")});
        global_achievements = d->make("AchievementService", 0, "GetGlobalAchievement");
        d->call("GlobalAchievements", global_achievements, "AsyncRequestAchievement", {text_value("")});
        break;
      case 2: {
        const char* const ops[] = {"MakeAchievement", "CancelAchievement", "HasAchieved", "GetAchievementInfo"};
        const char* const exports[] = {"railMarkAchieved", "railClearAchievement", "railHasAchieved", "railGetAchieveInfo"};
        const int which = in.byte() % 4;
        d->export_called(exports[which]);
        d->call("PlayerAchievements", achievements, ops[which], {text_value(name(in))});
        break;
      }
      case 3:
        d->export_called("railProgressAchievement");
        d->call("PlayerAchievements", achievements, "AsyncTriggerAchievementProgress",
                {text_value(name(in)), u32_value(in.byte()), u32_value(in.byte() % 8), text_value("")});
        break;
      case 4:
        d->export_called("railSyncAchievement");
        d->call("PlayerAchievements", achievements, "AsyncStoreAchievement", {text_value("")});
        break;
      case 5:
        d->export_called("railInitStats");
        stats = d->make("StatisticService", 0, "CreatePlayerStats", {id_value(player)});
        d->call("PlayerStats", stats, "AsyncRequestStats", {text_value("")});
        global_stats = d->make("StatisticService", 0, "GetGlobalStats");
        d->call("GlobalStats", global_stats, "AsyncRequestGlobalStats", {text_value("")});
        break;
      case 6: {
        const bool set = in.byte() % 2 == 0;
        d->export_called(set ? "railSetStatValue" : "railSetStatAverage");
        d->call("PlayerStats", stats, set ? "SetStatValue" : "UpdateAverageStatValue",
                {text_value(name(in)), f64_value(odd_number(in))});
        break;
      }
      case 7:
        d->export_called("railUpdateStats");
        d->call("PlayerStats", stats, "AsyncStoreStats", {text_value("")});
        break;
      case 8:
        d->export_called("railGetStatValue");
        d->call("PlayerStats", stats, "GetStatValue", {text_value(name(in))});
        d->call("GlobalStats", global_stats, "GetGlobalStatValue", {text_value(name(in))});
        break;
      case 9: {
        d->export_called("railLoadLeaderboard");
        const std::uint32_t h = d->make("LeaderboardService", 0, "OpenLeaderboard", {text_value(name(in))});
        d->call("LeaderboardHandle", h, "AsyncGetLeaderboard", {text_value("")});
        handles.push_back(h);
        entries.push_back(d->make("LeaderboardHandle", h, "CreateLeaderboardEntries"));
        break;
      }
      case 10: {
        const std::int32_t kind = in.byte() % 3;
        d->export_called(kind == 1 ? "railSetLeaderboardEntryRewrite" : "railSetLeaderboardEntryBest");
        d->call("LeaderboardHandle", pick(handles, in), "AsyncUploadLeaderboard",
                {i32_value(kind), f64_value(odd_number(in)), u32_value(0), u32_value(0), u32_value(0),
                 text_value(in.bytes(in.byte() % 12)), text_value("t")});
        break;
      }
      case 11: {
        const bool around = in.byte() % 2 == 0;
        d->export_called(around ? "railLoadLeaderboardRangePlayer" : "railLoadLeaderboardRange");
        d->call("LeaderboardEntries", pick(entries, in), "AsyncRequestLeaderboardEntries",
                {id_value(player), i32_value(in.byte() % 2 ? 1 : 4), i32_value(static_cast<std::int8_t>(in.byte())),
                 i32_value(in.i32()), u32_value(around ? 1 : 0), text_value("")});
        break;
      }
      case 12: {
        const std::uint32_t e = pick(entries, in);
        d->call("LeaderboardEntries", e, "GetEntriesCount");
        d->call("LeaderboardEntries", e, "GetLeaderboardEntry", {u32_value(in.byte() % 8)});
        break;
      }
      case 13: {
        d->export_called("railStorageRead");
        const std::string n = name(in);
        d->call("StorageService", 0, "IsFileExist", {text_value(n)});
        const std::uint32_t f = d->make("StorageService", 0, "OpenFile", {text_value(n)});
        if (f != 0) {
          d->call("StorageFile", f, "GetSize");
          d->call("StorageFile", f, "Read", {u32_value(1u << 20)});
          d->call("StorageFile", f, "Close");
          d->release(f);
        }
        break;
      }
      case 14: {
        d->export_called("railStorageWrite");
        const std::uint32_t f = d->make("StorageService", 0, "CreateFile", {text_value(name(in))});
        if (f != 0) {
          for (int writes = in.byte() % 3; writes > 0; --writes) {
            const std::string bytes = in.bytes(in.byte());
            d->call("StorageFile", f, "Write", {sim::bytes_value(bytes), u32_value(static_cast<std::uint32_t>(bytes.size()))});
          }
          d->call("StorageFile", f, "Close");
          d->release(f);
        }
        break;
      }
      case 15:
        d->export_called("railStorageDelete");
        d->call("StorageService", 0, "RemoveFile", {text_value(name(in))});
        break;
      case 16:
        d->export_called(in.byte() % 2 ? "railFilterBadWords" : "railCheckBadWords");
        d->call("UtilsService", 0, "DirtyWordsFilter", {text_value(in.bytes(in.byte() % 40)), i32_value(1)});
        break;
      case 17: {
        d->export_called("railLoadOtherStatsInfo");
        const std::uint64_t other = player == kPlayer ? kOther : kPlayer;
        const std::uint32_t o = d->make("StatisticService", 0, "CreatePlayerStats", {id_value(other)});
        d->call("PlayerStats", o, "AsyncRequestStats", {text_value(std::to_string(other))});
        others.push_back(o);
        break;
      }
      case 18: {
        d->export_called("railGetUserInfo");
        d->call("UsersService", 0, "AsyncGetUsersInfo", {u32_value(2), id_value(kPlayer), id_value(in.u64()), text_value("")});
        break;
      }
      default: {
        // Kestrane gives an object back.
        std::vector<std::uint32_t>& from = in.byte() % 2 ? entries : others;
        if (!from.empty()) {
          const std::size_t at = in.byte() % from.size();
          d->release(from[at]);
          from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        }
      }
    }
    return op % 20 == 0 || op % 20 == 14 || op % 20 == 15;
  }
};

// Lays a part into the state folder: raw bytes, or a valid part cut short
// or with a byte changed.
void lay_part(ByteReader& in) {
  const std::uint8_t kind = in.byte();
  const std::string n = name(in);
  std::string path, text;
  switch (kind % 4) {
    case 0: {
      sim::AchievementsPart p;
      p.achievements[n] = {in.byte() % 2 == 0, in.u32(), in.u32()};
      path = sim::achievements_part(kPlayer);
      text = sim::part_text(p);
      break;
    }
    case 1: {
      sim::StatsPart p;
      p.stats[n] = {odd_number(in), in.u64()};
      path = sim::stats_part(kPlayer);
      text = sim::part_text(p);
      break;
    }
    case 2: {
      sim::BoardPart p{n, {}};
      p.uploads[in.byte() % 4 + 40] = {odd_number(in), in.bytes(in.byte() % 8), in.u64()};
      path = sim::board_part(n);
      text = sim::part_text(p);
      break;
    }
    default: {
      sim::FilePart p{n, in.byte() % 2 == 0, in.bytes(in.byte() % 16)};
      path = sim::file_part(kPlayer, n);
      text = sim::part_text(p);
    }
  }
  std::string file = sim::with_end_line(text);
  const std::uint8_t how = in.byte();
  if (how % 4 == 1) file.resize(in.byte() % (file.size() + 1));
  if (how % 4 == 2 && !file.empty()) file[in.byte() % file.size()] ^= static_cast<char>(in.byte() | 1);
  if (how % 4 == 3) file = in.bytes(in.byte());
  const fs::path at = fs::path(g_folder) / path;
  fs::create_directories(at.parent_path());
  std::ofstream(at, std::ios::binary) << file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sim::set_dev_log_sink(&silent);
  const char* shm = "/dev/shm";
  g_folder = std::string(fs::exists(shm) ? shm : "/tmp") + "/kestrane-fuzz-backend-" + std::to_string(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  fs::create_directories(g_folder);

  // The readers alone, on the input's bytes as they are.
  const std::string raw = in.bytes(in.byte() * 4u);
  check_reader<sim::AchievementsPart>(raw);
  check_reader<sim::StatsPart>(raw);
  check_reader<sim::BoardPart>(raw);
  check_reader<sim::FilePart>(raw);

  // Two instances' profiles (another player's, or the same player's).
  const bool same_player = in.byte() % 2 == 0;
  const std::string first = in.byte() % 4 == 0 ? raw : made_profile(in, kPlayer);
  const std::string second = made_profile(in, same_player ? kPlayer : kOther);
  for (int parts = in.byte() % 4; parts > 0; --parts) lay_part(in);

  Instance instances[2];
  instances[0].start(first, kPlayer);
  instances[1].start(second, same_player ? kPlayer : kOther);
  for (int steps = 0; !in.empty() && steps < 400; ++steps) {
    const std::uint8_t who = in.byte();
    Instance& instance = instances[who % 2];
    if (who % 16 == 15) {
      // The game ends and starts again on the same state.
      instance.d->call("", 0, "RailFinalize");
      instance.model->shutdown();
      instance.start(who % 2 == 0 ? first : second, instance.player);
    } else if (instance.step(in)) {
      check_state();
    }
  }
  check_state();
  return 0;
}
