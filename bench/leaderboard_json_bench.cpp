// railGetLeaderboardData against the floor (bench/leaderboard_floor.h: the
// same entries read through the same interface, once each in the same
// order, written by a plain writer of the same bytes, its text checked equal
// first). The ratio is then Kestrane's own cost. Called again and again, as
// a game does, at 10, 1,000 and 100,000 entries; the first call, on a buffer
// without a block, against the floor into a new string; linear in the
// entries; and what the export holds at its peak against the text it
// returns (a counting allocator), for entries of even and of uneven sizes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/leaderboard_floor.h"
#include "bench/ratio.h"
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

// How the entries' extra infos run, in the order the export writes them
// (the highest index first): all alike, or one about as long as all the
// others together (written first, in the middle, last), or growing.
enum class Shape { even, huge_first, huge_middle, huge_last, growing };
const std::pair<Shape, const char*> kShapes[] = {{Shape::even, "even"},
                                                 {Shape::huge_first, "huge first"},
                                                 {Shape::huge_middle, "huge in the middle"},
                                                 {Shape::huge_last, "huge last"},
                                                 {Shape::growing, "growing"}};

std::vector<PreparedEntry> make_entries(std::size_t n, Shape shape = Shape::even) {
  std::vector<PreparedEntry> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    PreparedEntry& e = out[i];
    e.player = 76561198000000000ull + i;
    e.score = 100000.0 / static_cast<double>(i + 1);
    e.rank = static_cast<std::int32_t>(i + 1);
    const std::size_t written = n - 1 - i;  // its place in the text
    e.extra_info = i % 3 == 0 ? "" : "level " + std::to_string(i % 40) + " \"fast\"";
    switch (shape) {
      case Shape::even:
        break;
      case Shape::huge_first:
      case Shape::huge_middle:
      case Shape::huge_last: {
        const std::size_t huge_at = shape == Shape::huge_first ? 0 : shape == Shape::huge_middle ? n / 2 : n - 1;
        if (written == huge_at) e.extra_info.assign(n * 80, 'h');
        break;
      }
      case Shape::growing:  // from none to 200 bytes
        e.extra_info.assign(written * 200 / n, 'g');
        break;
    }
  }
  return out;
}

class PreparedService final : public rail::LeaderboardService {
 public:
  void unused_1() override {}
  rail::LeaderboardHandle* OpenLeaderboard(const rail::RailString&) override { return nullptr; }
};

PreparedService g_service;

// The export's state pointed at prepared entries, under `name`, for as long
// as it lives.
class PreparedLeaderboard {
 public:
  explicit PreparedLeaderboard(std::size_t n, Shape shape = Shape::even, const char* name = "Scores")
      : name_(name), sdk_entries_(make_entries(n, shape)) {
    g_leaderboards.leaderboard_service = &g_service;
    g_leaderboards.leaderboard_entries[name_] = &sdk_entries_;
  }
  ~PreparedLeaderboard() {
    g_leaderboards.leaderboard_entries.erase(name_);
    if (g_leaderboards.leaderboard_entries.empty()) g_leaderboards.leaderboard_service = nullptr;
  }
  PreparedLeaderboard(const PreparedLeaderboard&) = delete;
  PreparedLeaderboard& operator=(const PreparedLeaderboard&) = delete;
  rail::LeaderboardEntries& entries() { return sdk_entries_; }
  const char* text() { return railGetLeaderboardData(name_); }

 private:
  const char* name_;
  PreparedEntries sdk_entries_;
};

// Gives the result buffer's block away, as if the export had never run.
void empty_result_buffer() {
  ResultBuffer empty;
  std::swap(g_leaderboards.leaderboard_data_text, empty);
}

// The floor's text must be the export's, byte for byte, before either is timed.
bool floor_matches(PreparedLeaderboard& board) {
  std::string text;
  floor_write(text, board.entries());
  if (text == board.text()) return true;
  bench::fail("the floor's text differs from the export's");
  return false;
}

// Called again and again, as a game does: the result buffer keeps its
// block, and so does the floor's string.
void warm(std::size_t n) {
  PreparedLeaderboard board(n);
  if (!floor_matches(board)) return;
  std::string text;
  bench::compare([&] { benchmark::DoNotOptimize(board.text()); },
                 [&] {
                   floor_write(text, board.entries());
                   benchmark::DoNotOptimize(text.data());
                 });
}

// The first call: the export on a buffer without a block, the floor into
// a new string (which doubles as it grows).
void first_call(std::size_t n) {
  PreparedLeaderboard board(n);
  if (!floor_matches(board)) return;
  bench::compare(
      [&] {
        empty_result_buffer();
        benchmark::DoNotOptimize(board.text());
      },
      [&] {
        std::string text;
        floor_write(text, board.entries());
        benchmark::DoNotOptimize(text.data());
      });
}

// The export at 100,000 entries against `times` calls at 100,000 / `times`.
void linear(std::size_t times) {
  PreparedLeaderboard large(100000, Shape::even, "Large");
  PreparedLeaderboard small(100000 / times, Shape::even, "Small");
  bench::compare([&] { benchmark::DoNotOptimize(large.text()); },
                 [&] {
                   for (std::size_t i = 0; i < times; ++i) benchmark::DoNotOptimize(small.text());
                 });
}

// The most the export holds at once, its result buffer's block included,
// per byte of the text it returns at 100,000 entries, from `start`: a buffer
// without a block, the block left by a text a tenth shorter (too small, by
// a little) or by the same text (room). One figure for each shape: exact
// counts, the largest printed with the smallest..largest as its spread.
enum class Start { fresh, shorter, room };

void peak_memory(Start start) {
  const std::size_t n = 100000;
  std::vector<double> per_text_byte;
  for (const auto& [shape, shape_name] : kShapes) {
    empty_result_buffer();
    const std::size_t unused = g_live_bytes;
    if (start != Start::fresh) PreparedLeaderboard(start == Start::shorter ? n - n / 10 : n, shape).text();
    const std::size_t block = g_live_bytes - unused;  // what the earlier call left in the buffer
    PreparedLeaderboard board(n, shape);
    const std::size_t before = g_live_bytes;
    g_peak_bytes = before;
    const std::size_t text = std::strlen(board.text());
    const double held = static_cast<double>(g_peak_bytes - before + block) / static_cast<double>(text);
    std::printf("%s, %s: %.3f of %zu bytes\n", bench::settings().running, shape_name, held, text);
    per_text_byte.push_back(held);
  }
  std::sort(per_text_byte.begin(), per_text_byte.end());
  bench::print_ratio(bench::settings().running, per_text_byte.back(), per_text_byte.front(), per_text_byte.back());
}

}  // namespace

const bench::Comparison json_10("leaderboard_json_10", bench::timed, [] { warm(10); });
const bench::Comparison json_1000("leaderboard_json_1000", bench::timed, [] { warm(1000); });
const bench::Comparison json_100000("leaderboard_json_100000", bench::timed, [] { warm(100000); });
const bench::Comparison first_1000("leaderboard_json_first_call_1000", bench::timed, [] { first_call(1000); });
const bench::Comparison first_100000("leaderboard_json_first_call_100000", bench::timed, [] { first_call(100000); });
const bench::Comparison linear_1000("leaderboard_json_linear", bench::counted, [] { linear(100); });
const bench::Comparison linear_10("leaderboard_json_linear_10", bench::counted, [] { linear(10000); });
// Exact counts, not timed: measured natively, with the timed comparisons.
const bench::Comparison peak_fresh("leaderboard_json_peak_memory_fresh", bench::timed,
                                   [] { peak_memory(Start::fresh); });
const bench::Comparison peak_shorter("leaderboard_json_peak_memory_shorter", bench::timed,
                                     [] { peak_memory(Start::shorter); });
const bench::Comparison peak_room("leaderboard_json_peak_memory_room", bench::timed, [] { peak_memory(Start::room); });

int main(int argc, char** argv) { return bench::main(argc, argv); }
