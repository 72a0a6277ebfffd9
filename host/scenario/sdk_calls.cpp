#include "host/scenario/sdk_calls.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "core/scenario_text.h"
#include "sim/backend/sim_control.h"

namespace scenario {

namespace {

// The name of each argument the stand-in logs for a call, in its order, as
// the recorder names what Kestrane passed: "" for one that is left out, a
// name ending in '*' for a run, the arguments the other names leave (a
// list's ids).
using Names = std::vector<std::string_view>;
struct NotedCall {
  std::string_view key;  // "Kind.Op", or an entry point's name
  Names names;
};
const std::vector<NotedCall>& noted_table() {
  static const std::vector<NotedCall> table = {
      // Its argument count and list are none, always.
      {"RailNeedRestartAppForCheckingEnvironment", {"game_id", "", ""}},
      {"UsersService.AsyncGetUsersInfo", {"count", "user*", "tag"}},
      {"FriendsService.AsyncShowFriendsWindow", {"options", "tag"}},
      {"AchievementService.CreatePlayerAchievement", {"player"}},
      {"PlayerAchievements.AsyncRequestAchievement", {"tag"}},
      {"PlayerAchievements.HasAchieved", {"name"}},
      {"PlayerAchievements.GetAchievementInfo", {"name"}},
      {"PlayerAchievements.AsyncTriggerAchievementProgress", {"name", "progress", "max", "tag"}},
      {"PlayerAchievements.MakeAchievement", {"name"}},
      {"PlayerAchievements.CancelAchievement", {"name"}},
      {"PlayerAchievements.AsyncStoreAchievement", {"tag"}},
      {"GlobalAchievements.AsyncRequestAchievement", {"tag"}},
      {"GlobalAchievements.GetGlobalAchievedPercent", {"name"}},
      {"StatisticService.CreatePlayerStats", {"player"}},
      {"StatisticService.AsyncGetNumberOfPlayer", {"tag"}},
      {"PlayerStats.AsyncRequestStats", {"tag"}},
      {"PlayerStats.GetStatValue", {"name"}},
      {"PlayerStats.SetStatValue", {"name", "value"}},
      {"PlayerStats.UpdateAverageStatValue", {"name", "value"}},
      {"PlayerStats.AsyncStoreStats", {"tag"}},
      {"GlobalStats.AsyncRequestGlobalStats", {"tag"}},
      {"GlobalStats.GetGlobalStatValue", {"name"}},
      {"LeaderboardService.OpenLeaderboard", {"name"}},
      {"LeaderboardHandle.AsyncGetLeaderboard", {"tag"}},
      // The record's three reserved words are left out.
      {"LeaderboardHandle.AsyncUploadLeaderboard", {"kind", "score", "", "", "", "extra_info", "tag"}},
      // The last is the stand-in's own: the number of the entries' leaderboard.
      {"LeaderboardEntries.AsyncRequestLeaderboardEntries", {"player", "kind", "start", "end", "around_player", "tag", ""}},
      {"StorageService.OpenFile", {"name"}},
      {"StorageService.CreateFile", {"name"}},
      {"StorageService.IsFileExist", {"name"}},
      {"StorageService.RemoveFile", {"name"}},
      {"StorageFile.Read", {"bytes"}},
      // The count is the data's length.
      {"StorageFile.Write", {"data", ""}},
      {"UtilsService.DirtyWordsFilter", {"text", "replace"}},
  };
  return table;
}

// Each name as the line writes it before the value, " name=" (empty for
// an argument left out), and whether it is the run.
struct Field {
  std::string label;
  bool run = false;
};
using Fields = std::vector<Field>;

// The table by kind ("" for the entry points), then by operation: looked
// up for every call a replay logs, with the stand-in's kind and operation
// as they come.
using ByOp = std::unordered_map<std::string_view, Fields>;
const std::unordered_map<std::string_view, ByOp>& noted_calls() {
  static const std::unordered_map<std::string_view, ByOp> by_kind = [] {
    std::unordered_map<std::string_view, ByOp> all;
    for (const NotedCall& c : noted_table()) {
      const std::size_t dot = c.key.find('.');
      const std::string_view kind = dot == std::string_view::npos ? std::string_view() : c.key.substr(0, dot);
      Fields& fields = all[kind][c.key.substr(dot == std::string_view::npos ? 0 : dot + 1)];
      for (std::string_view name : c.names) {
        Field f;
        f.run = !name.empty() && name.back() == '*';
        if (f.run) name.remove_suffix(1);
        if (!name.empty()) f.label = " " + std::string(name) + "=";
        fields.push_back(std::move(f));
      }
    }
    return all;
  }();
  return by_kind;
}

// The names of what a call passes, or null for a call that is not noted.
const Fields* look_up_names(const char* kind, const char* op) {
  const auto& by_kind = noted_calls();
  const auto ops = by_kind.find(kind);
  if (ops == by_kind.end()) return nullptr;
  const auto found = ops->second.find(op);
  return found != ops->second.end() ? &found->second : nullptr;
}

// The same, kept by where the names lie: the stand-in gives the surface's
// static names, the same texts at the same place for every call of an
// operation, and hashing them again for each of the millions of calls a
// replay logs cost more than the rest of taking the call.
const Fields* noted_names(const char* kind, const char* op) {
  struct Found {
    const char* kind = nullptr;
    const char* op = nullptr;
    const Fields* names = nullptr;
  };
  constexpr int kBits = 6;
  static std::array<Found, std::size_t{1} << kBits> found;
  const std::uint64_t at = reinterpret_cast<std::uintptr_t>(kind) * 31 + reinterpret_cast<std::uintptr_t>(op);
  Found& f = found[static_cast<std::size_t>((at * 0x9E3779B97F4A7C15u) >> (64 - kBits))];
  if (f.kind != kind || f.op != op) f = {kind, op, look_up_names(kind, op)};
  return f.names;
}

template <class Integer>
void append_integer(std::string& out, Integer value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

void append_value(std::string& out, const SimArg& arg) {
  switch (arg.kind) {
    case SIM_ARG_I32:
      append_integer(out, arg.i32);
      break;
    case SIM_ARG_U32:
      append_integer(out, arg.u32);
      break;
    case SIM_ARG_ID:
      append_integer(out, arg.u64);
      break;
    case SIM_ARG_F64:
      scenario_text::append_number(out, arg.f64);
      break;
    case SIM_ARG_TEXT:
    case SIM_ARG_BYTES: {
      if (arg.data == nullptr) {
        out += "null";
        break;
      }
      // An SDK text is read up to its first zero; bytes are all there is.
      const std::size_t n = arg.kind == SIM_ARG_TEXT ? strnlen(arg.data, arg.count) : arg.count;
      scenario_text::append_quoted(out, std::string_view(arg.data, n));
      break;
    }
    default:
      out += '?';
  }
}

}  // namespace

void take_sdk_calls(Lines& lines, std::uint32_t objects_before) {
  const std::uint32_t count = sim_call_count();
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* kind = "";
    const char* op = "";
    std::uint32_t object = 0;
    sim_call_key(i, &kind, &object, &op);
    const Fields* noted = noted_names(kind, op);
    if (noted == nullptr) continue;
    const Fields& names = *noted;
    // Its key as the recording writes it: "Kind#n.Op", "Kind.Op" or "Op".
    std::string& line = lines.add();
    line.assign(kind);
    if (object != 0) {
      line += '#';
      append_integer(line, object - objects_before);
    }
    if (*kind != '\0') line += '.';
    line += op;
    const std::uint32_t args = sim_call_arg_count(i);
    // A run takes what the other names leave.
    const std::size_t run = args + 1 >= names.size() ? args + 1 - names.size() : 0;
    std::uint32_t j = 0;
    for (const Field& name : names) {
      for (std::size_t taken = name.run ? run : 1; taken > 0 && j < args; --taken, ++j) {
        if (name.label.empty()) continue;
        SimArg arg{};
        sim_call_arg(i, j, &arg);
        line += name.label;
        append_value(line, arg);
      }
    }
  }
  sim_clear_calls();
}

bool split_sdk_line(std::string_view line, std::string_view& key, std::vector<SdkField>& fields) {
  fields.clear();
  std::size_t at = line.find(' ');
  key = line.substr(0, at);
  while (at != std::string_view::npos && at < line.size()) {
    ++at;  // the space
    const std::size_t equals = line.find('=', at);
    if (equals == std::string_view::npos || equals == at) return false;
    std::size_t end = equals + 1;
    if (end < line.size() && line[end] == '"') {
      std::string text, error;
      if (!scenario_text::read_quoted(line, end, text, error)) return false;
    } else {
      end = line.find(' ', end);
      if (end == std::string_view::npos) end = line.size();
    }
    if (end < line.size() && line[end] != ' ') return false;
    fields.push_back({line.substr(at, equals - at), line.substr(equals + 1, end - equals - 1)});
    at = end;
  }
  return !key.empty();
}

}  // namespace scenario
