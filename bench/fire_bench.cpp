// railFireEvents with no event pending, against calling the SDK's
// RailFireEvents directly: what the export adds (resolving the entry point
// at every call, as the SDK binding does).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "host/runner.h"
#include "sim/backend/sim_control.h"

namespace {

void BM_RailFireEventsExport(benchmark::State& state) {
  sim_reset();
  host::Runner runner;
  if (!runner.load() || runner.call("railInitialize", "1", 7) != 1) {
    state.SkipWithError("Kestrane did not initialise");
    return;
  }
  sim_log_calls(0);
  using Fn = double (*)();
  auto fire = reinterpret_cast<Fn>(runner.symbol("railFireEvents"));
  for (auto _ : state) benchmark::DoNotOptimize(fire());
  runner.call("railFinalize");
}

void BM_SdkFireEventsDirect(benchmark::State& state) {
  sim_reset();
  void* sdk = dlopen((host::Runner::default_library_path().substr(0, host::Runner::default_library_path().rfind('/')) +
                      "/rail_api.dll")
                         .c_str(),
                     RTLD_NOW);
  auto fire = sdk != nullptr ? reinterpret_cast<void (*)()>(dlsym(sdk, "RailFireEvents")) : nullptr;
  if (fire == nullptr) {
    state.SkipWithError("no rail_api.dll next to the benchmark");
    return;
  }
  sim_log_calls(0);
  for (auto _ : state) fire();
}

}  // namespace

BENCHMARK(BM_RailFireEventsExport);
BENCHMARK(BM_SdkFireEventsDirect);
BENCHMARK_MAIN();
