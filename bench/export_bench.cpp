// What a numeric export costs with the session recorder off: one through
// ExportCall (railMarkContentDamaged, whose body makes no SDK call) against
// the same body through number_export, the path every export took before the
// recorder. With nothing recorded, ExportCall adds one test of g_recording.
#include <benchmark/benchmark.h>

#include "core/core_state.h"
#include "core/export.h"

extern "C" double railMarkContentDamaged(double content_type);

namespace {

// The export's body as it was, called as the export is: not inlined here.
__attribute__((noinline)) double mark_content_damaged_before(double) {
  return number_export([] { return g_core.rail_initialized ? 0.0 : kNotReady; });
}

void BM_NumberExport(benchmark::State& state) {
  double content_type = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(content_type);
    benchmark::DoNotOptimize(railMarkContentDamaged(content_type));
  }
}

void BM_NumberExportBefore(benchmark::State& state) {
  double content_type = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(content_type);
    benchmark::DoNotOptimize(mark_content_damaged_before(content_type));
  }
}

}  // namespace

BENCHMARK(BM_NumberExport);
BENCHMARK(BM_NumberExportBefore);
BENCHMARK_MAIN();
