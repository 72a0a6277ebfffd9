// Ratios that hold from one run to the next, for the benchmark programs. A
// comparison measures Kestrane's side and its floor in turns, in one
// process (ours, floor, ours, floor, …), so that both see the same machine
// however its load moves. Each round gives the ratio of the two sides' cost
// a call; the comparison prints the median of the rounds' ratios and, as its
// spread, the middle half of them (first to third quartile):
//
//   ratio: NAME VALUE spread LOW..HIGH
//
// A comparison's line is measured one of two ways:
//   bench::timed    CPU time, natively: turns of about 5 ms, 101 rounds.
//   bench::counted  instructions, under callgrind: turns of about a million
//                   instructions, 3 rounds. For sides of nanoseconds, whose
//                   time moves with whatever shares the core by more than
//                   the few instructions compared, and for sides whose
//                   working sets differ, whose time ratio moves with the
//                   load on the machine's memory.
// scripts/bench runs each program natively and then under callgrind; each
// run prints the ratio lines of its own kind, a native run also every
// comparison's times.
//
// A program declares its comparisons at namespace scope and hands main to
// bench::main:
//
//   const bench::Comparison posting_plain("posting_plain", bench::counted, [] {
//     use_host();  // the set-up both sides share, or each side's own
//     bench::compare([] { post_event(2002, 1); }, [] { bare_post(2002, 1); });
//   });
//   int main(int argc, char** argv) { return bench::main(argc, argv); }
//
// Flags: --filter=TEXT runs only the comparisons whose names contain TEXT;
// --rounds=N and --turn_ms=MS (a timed turn). A comparison that cannot run
// calls bench::fail and returns: the program exits with 1 after the others
// ran.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// How a comparison's ratio line is measured: CPU time, or instructions
// counted under callgrind.
enum Measure { timed, counted };

struct Settings {
  bool counting = false;  // under callgrind: the counted comparisons only
  int rounds = 0;         // 0: 101 timed, 3 counted
  double turn_seconds = 0.005;
  const char* filter = "";
  const char* running = "";  // the comparison being run
  Measure measure = timed;   // and how its ratio line is measured
  bool failed = false;
};

inline Settings& settings() {
  static Settings s;
  return s;
}

// The calling thread's CPU time: a turn that the scheduler interrupts is
// not charged with the time the thread waited.
inline double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Side>
double seconds_per_call(Side& side, std::int64_t calls) {
  const double start = cpu_seconds();
  for (std::int64_t i = 0; i < calls; ++i) side();
  return (cpu_seconds() - start) / static_cast<double>(calls);
}

inline void fail(const char* why) {
  std::fprintf(stderr, "%s: error: %s\n", settings().running, why);
  settings().failed = true;
}

// The instructions of the last callgrind dump (callgrind.out.PID.N in the
// working folder, N counting this process's dumps), which it then removes.
inline double dumped_instructions() {
  static int dumps = 0;
  const std::string name = "callgrind.out." + std::to_string(getpid()) + "." + std::to_string(++dumps);
  std::ifstream file(name);
  std::stringstream text;
  text << file.rdbuf();
  const std::string dump = text.str();
  std::remove(name.c_str());
  const std::size_t totals = dump.find("\ntotals: ");
  if (totals != std::string::npos) return std::strtod(dump.c_str() + totals + 9, nullptr);
  fail(("no instruction count in " + name + " (callgrind writes it into the working folder)").c_str());
  return 0;
}

template <class Side>
double instructions_per_call(Side& side, std::int64_t calls) {
  CALLGRIND_ZERO_STATS;
  for (std::int64_t i = 0; i < calls; ++i) side();
  CALLGRIND_DUMP_STATS;
  return dumped_instructions() / static_cast<double>(calls);
}

// A side's cost a call over a turn of `calls` calls: nanoseconds, or
// instructions under callgrind.
template <class Side>
double cost_per_call(Side& side, std::int64_t calls) {
  return settings().counting ? instructions_per_call(side, calls) : seconds_per_call(side, calls) * 1e9;
}

// The calls of one turn, found from a first one (which also warms the side
// up: lazy binding, first allocations): a timed turn takes about turn_ms, a
// counted one about a million instructions (at most a thousand calls).
template <class Side>
std::int64_t calls_per_turn(Side& side) {
  if (settings().counting) {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(1e6 / std::max(instructions_per_call(side, 1), 1.0)), 1,
                                    1000);
  }
  std::int64_t calls = 1;
  while (calls < (std::int64_t{1} << 40) &&
         seconds_per_call(side, calls) * static_cast<double>(calls) < settings().turn_seconds) {
    calls *= 2;
  }
  return calls;
}

// The `q`-th quantile of sorted values, interpolated.
inline double quantile(const std::vector<double>& sorted, double q) {
  const double at = q * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

inline void print_ratio(const char* name, double value, double low, double high) {
  std::printf("ratio: %s %.2f spread %.2f..%.2f\n", name, value, low, high);
  std::fflush(stdout);
}

// Measures `ours` against `floor` in turns and prints the running
// comparison's figures: each side's median cost a call and, if it is
// measured so in this run, its ratio line.
template <class Ours, class Floor>
void compare(Ours&& ours, Floor&& floor) {
  const Settings& s = settings();
  const std::int64_t ours_calls = calls_per_turn(ours);
  const std::int64_t floor_calls = calls_per_turn(floor);
  std::vector<double> ratios, ours_costs, floor_costs;
  for (int round = 0; round < (s.rounds > 0 ? s.rounds : s.counting ? 3 : 101); ++round) {
    ours_costs.push_back(cost_per_call(ours, ours_calls));
    floor_costs.push_back(cost_per_call(floor, floor_calls));
    ratios.push_back(ours_costs.back() / floor_costs.back());
  }
  for (std::vector<double>* v : {&ratios, &ours_costs, &floor_costs}) std::sort(v->begin(), v->end());
  const double value = quantile(ratios, 0.5), low = quantile(ratios, 0.25), high = quantile(ratios, 0.75);
  std::printf("%s: %.4g against %.4g %s a call (%zu rounds): %.2f, spread %.2f..%.2f\n", s.running,
              quantile(ours_costs, 0.5), quantile(floor_costs, 0.5), s.counting ? "instructions" : "ns", ratios.size(),
              value, low, high);
  if (s.counting == (s.measure == counted)) print_ratio(s.running, value, low, high);
}

// A comparison, run by bench::main unless the filter leaves it out; under
// callgrind only those measured in instructions run.
class Comparison {
 public:
  Comparison(const char* name, Measure measure, void (*run)()) : name_(name), measure_(measure), run_(run) {
    all().push_back(this);
  }

  static std::vector<Comparison*>& all() {
    static std::vector<Comparison*> comparisons;
    return comparisons;
  }

  const char* name_;
  Measure measure_;
  void (*run_)();
};

inline int main(int argc, char** argv) {
  Settings& s = settings();
  s.counting = RUNNING_ON_VALGRIND != 0;
  for (int i = 1; i < argc; ++i) {
    auto value = [&](const char* flag) {
      return std::strncmp(argv[i], flag, std::strlen(flag)) == 0 ? argv[i] + std::strlen(flag) : nullptr;
    };
    if (const char* v = value("--filter=")) {
      s.filter = v;
    } else if (const char* v = value("--rounds=")) {
      s.rounds = std::max(1, std::atoi(v));
    } else if (const char* v = value("--turn_ms=")) {
      s.turn_seconds = std::atof(v) / 1000;
    } else {
      std::fprintf(stderr, "usage: %s [--filter=TEXT] [--rounds=N] [--turn_ms=MS]\n", argv[0]);
      return 2;
    }
  }
  for (const Comparison* c : Comparison::all()) {
    if (std::strstr(c->name_, s.filter) == nullptr || (s.counting && c->measure_ != counted)) continue;
    s.running = c->name_;
    s.measure = c->measure_;
    c->run_();
  }
  return s.failed ? 1 : 0;
}

}  // namespace bench
