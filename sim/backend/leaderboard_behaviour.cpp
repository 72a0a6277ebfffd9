// Leaderboard entries that tests set per leaderboard name. An entries object
// of such a leaderboard holds what its last accepted download fetched (nothing
// before one); leaderboards without set entries take the set answers. What is
// set for one entries object itself (a recorded session's reads) goes over both.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/backend/backend_state.h"
#include "sim/backend/sim_control.h"

namespace sim {

namespace {

// Names compared by length first, then by their characters.
using namespace std::string_view_literals;

struct Entry {
  std::uint64_t player = 0;
  double score = 0;
  std::int32_t rank = 0;
  std::string extra_info;
  std::int32_t result = 0;
};

// What one entries object was told to hold, over what it downloaded.
struct Override {
  std::optional<std::int32_t> count;
  std::map<std::uint32_t, Entry> entries;  // by index
};

struct Boards {
  std::map<std::string, std::vector<Entry>> entries;  // by leaderboard name
  std::map<std::uint32_t, std::string> handle_names;  // handle number → name
  std::map<std::uint32_t, std::vector<Entry>> held;   // entries object → downloaded
  std::map<std::uint32_t, Override> overrides;       // entries object → set for it
};

Boards& boards() {
  static Boards b;
  return b;
}

std::string text_of(const SimArg& a) {
  if (a.data == nullptr) return {};
  std::uint32_t n = 0;
  while (n < a.count && a.data[n] != '\0') ++n;
  return std::string(a.data, n);
}

bool set_null_object(const CallRecord& call) {
  const Answer* a = find_answer(call.kind, call.object, call.op);
  return a != nullptr && a->null_object.value_or(false);
}

std::int32_t set_result(const CallRecord& call) {
  const Answer* a = find_answer(call.kind, call.object, call.op);
  return a != nullptr && a->result ? *a->result : 0;
}

void answer_entry(const Entry& e, SimAnswer& answer) {
  answer.result = e.result;
  answer.u64 = e.player;
  answer.f64 = e.score;
  answer.has_f64 = 1;
  answer.i32 = e.rank;
  std::string& text = state().answer_text;
  text = e.extra_info;
  answer.text = text.data();
  answer.text_len = static_cast<std::uint32_t>(text.size());
  answer.has_text = 1;
}

Entry entry_of(const SimLeaderboardEntry& entry) {
  Entry e;
  e.player = entry.player;
  e.score = entry.score;
  e.rank = entry.rank;
  if (entry.extra_info.data != nullptr) e.extra_info.assign(entry.extra_info.data, entry.extra_info.length);
  e.result = entry.result;
  return e;
}

// The object's own count and entries; false where it was told nothing.
bool override_behaviour(const Override& o, const CallRecord& call, const SimArg* args, std::uint32_t nargs,
                        SimAnswer& answer) {
  if (call.op == "GetEntriesCount"sv && o.count) {
    answer.u32 = static_cast<std::uint32_t>(*o.count);
    return true;
  }
  if (call.op != "GetLeaderboardEntry"sv || nargs < 1) return false;
  auto e = o.entries.find(args[0].u32);
  if (e != o.entries.end()) {
    answer_entry(e->second, answer);
    return true;
  }
  if (!o.count) return false;
  answer.result = 1;
  return true;
}

}  // namespace

bool leaderboard_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer) {
  Boards& b = boards();
  if (call.kind == "LeaderboardService"sv && call.op == "OpenLeaderboard"sv && nargs >= 1) {
    // The surface creates the handle right after this answer: it gets the next number.
    if (!set_null_object(call)) {
      b.handle_names[next_object_number()] = text_of(args[0]);
    }
    return false;
  }
  if (call.kind != "LeaderboardEntries"sv) return false;
  if (call.op == "AsyncRequestLeaderboardEntries"sv && nargs >= 7) {
    auto name = b.handle_names.find(args[6].u32);
    if (name == b.handle_names.end()) return false;
    auto set = b.entries.find(name->second);
    if (set != b.entries.end() && set_result(call) == 0) b.held[call.object] = set->second;
    return false;
  }
  auto own = b.overrides.find(call.object);
  if (own != b.overrides.end() && override_behaviour(own->second, call, args, nargs, answer)) return true;
  auto held = b.held.find(call.object);
  if (held == b.held.end()) return false;
  const std::vector<Entry>& list = held->second;
  if (call.op == "GetEntriesCount"sv) {
    answer.u32 = static_cast<std::uint32_t>(list.size());
    return true;
  }
  if (call.op == "GetLeaderboardEntry"sv && nargs >= 1) {
    const std::uint32_t index = args[0].u32;
    if (index >= list.size()) {
      answer.result = 1;
      return true;
    }
    answer_entry(list[index], answer);
    return true;
  }
  return false;
}

void reset_leaderboards() { boards() = Boards{}; }

void forget_leaderboard_object(std::uint32_t object) {
  Boards& b = boards();
  b.handle_names.erase(object);
  b.held.erase(object);
  b.overrides.erase(object);
}

}  // namespace sim

extern "C" {

void sim_leaderboard_add_entry(const char* board, const SimLeaderboardEntry* entry) {
  std::vector<sim::Entry>& list = sim::boards().entries[board != nullptr ? board : ""];
  if (entry == nullptr) return;
  list.push_back(sim::entry_of(*entry));
}

void sim_entries_count(uint32_t object, int32_t count) {
  sim::Override& o = sim::boards().overrides[object];
  o.count = count;
  o.entries.clear();
}

void sim_entries_entry(uint32_t object, uint32_t index, const SimLeaderboardEntry* entry) {
  if (entry == nullptr) return;
  sim::boards().overrides[object].entries[index] = sim::entry_of(*entry);
}

}  // extern "C"
