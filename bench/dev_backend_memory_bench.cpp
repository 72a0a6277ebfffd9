// Memory over a long game session against the development backend, as a game
// process holds it (tests/support/long_session.h): the working set after
// 100,000 frames, each reading a statistic and a small cloud file, and 250
// saves of 100 KB, against the working set of the same process after a short
// session (100 frames, 3 saves). Not a time: the figure is the memory, read
// once per run.
#include <benchmark/benchmark.h>

#include "host/runner.h"
#include "tests/support/long_session.h"

namespace {

void BM_DevBackendLongSession(benchmark::State& state) {
  host::Runner runner;
  std::string failed = runner.load() ? long_session::start(runner, "dev-bench") : "Kestrane did not load";
  if (failed.empty()) failed = long_session::frames(runner, 100);
  if (failed.empty()) failed = long_session::saves(runner, 3, 100 * 1024);
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  double start = 0;
  double end = 0;
  for (auto _ : state) {
    start = static_cast<double>(long_session::working_set_bytes());
    failed = long_session::frames(runner, 100000);
    if (failed.empty()) failed = long_session::saves(runner, 250, 100 * 1024);
    end = static_cast<double>(long_session::working_set_bytes());
  }
  runner.call("railFinalize");
  if (!failed.empty() || start == 0) {
    state.SkipWithError(failed.empty() ? "the working set cannot be read" : failed.c_str());
    return;
  }
  state.counters["working_set_start_mb"] = start / (1024 * 1024);
  state.counters["working_set_end_mb"] = end / (1024 * 1024);
}

}  // namespace

BENCHMARK(BM_DevBackendLongSession)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
