// railGetLeaderboardData against the floor: the same entries object read
// index by index as the export must (EntryCount, then GetEntry into one
// record), its records written by a plain writer of the same bytes
// (std::to_chars, one reserved std::string). The ratio is then Kestrane's own
// cost. Also: a copy of the finished text (the limit), and what the export
// holds at its peak against the text it returns (a counting allocator).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sdk/rail_leaderboards.h"
#include "leaderboards/leaderboards_internal.h"
#include "tests/support/prepared_entries.h"

extern "C" const char* railGetLeaderboardData(const char* name);

// Every operator new of the program counts its bytes: live now, and the most
// live at once since the last reset. A block keeps its size in a header.
namespace {
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::size_t g_live_bytes = 0;
std::size_t g_peak_bytes = 0;

void* counted_alloc(std::size_t n) {
  void* block = std::malloc(n + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = n;
  g_live_bytes += n;
  g_peak_bytes = std::max(g_peak_bytes, g_live_bytes);
  return static_cast<char*>(block) + kHeader;
}
void counted_free(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kHeader;
  g_live_bytes -= *static_cast<std::size_t*>(block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }

namespace {

std::vector<PreparedEntry> make_entries(std::size_t n) {
  std::vector<PreparedEntry> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i].player = 76561198000000000ull + i;
    out[i].score = 100000.0 / static_cast<double>(i + 1);
    out[i].rank = static_cast<std::int32_t>(i + 1);
    out[i].extra_info = i % 3 == 0 ? "" : "level " + std::to_string(i % 40) + " \"fast\"";
  }
  return out;
}

class PreparedService final : public rail::LeaderboardService {
 public:
  void unused_1() override {}
  rail::LeaderboardHandle* OpenLeaderboard(const rail::RailString&) override { return nullptr; }
};

// The export's state pointed at prepared entries for as long as it lives.
class PreparedLeaderboard {
 public:
  explicit PreparedLeaderboard(std::size_t n) : sdk_entries_(make_entries(n)) {
    g_leaderboards.leaderboard_service = &service_;
    g_leaderboards.leaderboard_entries["Scores"] = &sdk_entries_;
  }
  ~PreparedLeaderboard() {
    g_leaderboards.leaderboard_entries.clear();
    g_leaderboards.leaderboard_service = nullptr;
  }
  PreparedLeaderboard(const PreparedLeaderboard&) = delete;
  PreparedLeaderboard& operator=(const PreparedLeaderboard&) = delete;
  PreparedEntries& entries() { return sdk_entries_; }

 private:
  PreparedService service_;
  PreparedEntries sdk_entries_;
};

// The floor's writer: an entry is formatted into a line on the stack and
// appended whole; only a long extra info makes it flush the line early.
void floor_append_entry(std::string& out, const rail::LeaderboardEntryRecord& record) {
  static const char kHex[] = "0123456789ABCDEF";
  char line[256];
  char* p = line;
  char* const end = line + sizeof line;
  auto put = [&p](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
  auto flush_unless_room = [&](std::size_t room) {
    if (static_cast<std::size_t>(end - p) >= room) return;
    out.append(line, static_cast<std::size_t>(p - line));
    p = line;
  };
  put("{\"extra_info\":\"");
  const std::string_view extra = record.extra_info.view();
  const bool fits = extra.size() * 6 + 128 <= sizeof line;
  for (const char c : extra) {
    if (!fits) flush_unless_room(6);
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *p++ = '\\';
      *p++ = c;
    } else if (u >= 0x20) {
      *p++ = c;
    } else if (u == '\b' || u == '\t' || u == '\n' || u == '\f' || u == '\r') {
      *p++ = '\\';
      *p++ = "btn?fr"[u - '\b'];
    } else {
      put("\\u00");
      *p++ = kHex[u >> 4];
      *p++ = kHex[u & 0xF];
    }
  }
  flush_unless_room(100);
  put("\",\"player_id\":\"");
  p = std::to_chars(p, end, record.player.id).ptr;
  put("\",\"rank\":");
  p = std::to_chars(p, end, record.rank).ptr;
  put(",\"value\":");
  if (std::isnan(record.score)) {
    put("null");
  } else if (std::isinf(record.score)) {
    put(record.score < 0 ? "-1e+9999" : "1e+9999");
  } else {
    char* const digits = p;
    p = std::to_chars(p, end, record.score, std::chars_format::general, 17).ptr;
    if (std::string_view(digits, static_cast<std::size_t>(p - digits)).find_first_of(".e") == std::string_view::npos) {
      put(".0");
    }
  }
  *p++ = '}';
  out.append(line, static_cast<std::size_t>(p - line));
}

void floor_write(std::string& out, rail::LeaderboardEntries& entries) {
  out.clear();
  out += '[';
  rail::LeaderboardEntryRecord record;
  for (std::int32_t i = std::max(entries.EntryCount(), 0); i-- > 0;) {
    if (entries.GetEntry(static_cast<std::uint32_t>(i), &record) != 0) continue;
    if (out.size() > 1) out += ',';
    floor_append_entry(out, record);
  }
  out += "]\n";
}

// The most the export holds at once, its result buffer's block included,
// per byte of the text it returns: on an empty buffer (half as many entries),
// over that shorter text (the old block too small for the new text) and over
// its own text. Measured once, from a buffer without a block.
struct Peaks {
  double text_bytes = 0;  // at the full count
  double per_text_byte[3] = {0, 0, 0};
};

bool measure_peaks(std::size_t n, Peaks& peaks) {
  // Swapping with an empty buffer gives the block of an earlier benchmark's
  // text away with the temporary.
  {
    ResultBuffer empty;
    std::swap(g_leaderboards.leaderboard_data_text, empty);
  }
  std::size_t block = 0;  // the result buffer's block before each call
  const std::size_t counts[] = {n / 2, n, n};
  for (int step = 0; step < 3; ++step) {
    PreparedLeaderboard board(counts[step]);
    const std::size_t before = g_live_bytes;
    g_peak_bytes = before;
    const std::size_t text = std::strlen(railGetLeaderboardData("Scores"));
    const std::size_t held = g_peak_bytes - before + block;
    const bool was_empty = block == 0;
    block += g_live_bytes - before;
    // On an empty buffer the call must have taken the buffer's block.
    if (was_empty && block < text) return false;
    peaks.text_bytes = static_cast<double>(text);
    peaks.per_text_byte[step] = static_cast<double>(held) / static_cast<double>(text);
  }
  return true;
}

void BM_ExportPeakMemory(benchmark::State& state) {
  static Peaks peaks;
  static const bool measured = measure_peaks(static_cast<std::size_t>(state.range(0)), peaks);
  if (!measured) {
    state.SkipWithError("the result buffer kept a block: the figures would be too low");
    return;
  }
  for (auto _ : state) {
  }
  state.counters["text_bytes"] = peaks.text_bytes;
  state.counters["held_per_text_byte_on_empty"] = peaks.per_text_byte[0];
  state.counters["held_per_text_byte_over_shorter"] = peaks.per_text_byte[1];
  state.counters["held_per_text_byte_over_own"] = peaks.per_text_byte[2];
}

void BM_Export(benchmark::State& state) {
  PreparedLeaderboard board(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(railGetLeaderboardData("Scores"));
}

void BM_Floor(benchmark::State& state) {
  PreparedLeaderboard board(static_cast<std::size_t>(state.range(0)));
  const std::string expected = railGetLeaderboardData("Scores");
  std::string text;
  text.reserve(expected.size());
  floor_write(text, board.entries());
  if (text != expected) {
    state.SkipWithError("the floor's text differs from the export's");
    return;
  }
  for (auto _ : state) {
    floor_write(text, board.entries());
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_CopyOfText(benchmark::State& state) {
  std::string finished;
  {
    PreparedLeaderboard board(static_cast<std::size_t>(state.range(0)));
    finished = railGetLeaderboardData("Scores");
  }
  std::string copy;
  for (auto _ : state) {
    copy.assign(finished);
    benchmark::DoNotOptimize(copy.data());
  }
}

}  // namespace

BENCHMARK(BM_ExportPeakMemory)->Arg(100000)->Iterations(1);
BENCHMARK(BM_Export)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfText)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
