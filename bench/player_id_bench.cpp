// railGetPlayerId against the least that gives the same text: look
// RailFactory up by name (as the SDK binding does at every call), take the
// player service, ask for the local id and write its digits with to_chars.
// Both run against the minimal SDK of player_id_sdk.cpp, whose RailFactory
// is found in this program; the floor's text is checked equal to the
// export's first. The ratio is Kestrane's own part: the export's guard, the
// initialised test, the service taken through the factory, the result
// buffer.
#include <dlfcn.h>

#include <charconv>
#include <cstring>

#include "bench/ratio.h"
#include "core/core_state.h"
#include "core/sdk/rail_factory.h"
#include "core/sdk/rail_player.h"

extern "C" const char* railGetPlayerId();

namespace {

// Kestrane's state as initialised against this program's own SDK.
bool use_program_sdk() {
  g_core.raildll_inst = dlopen(nullptr, RTLD_NOW);
  g_core.rail_initialized = g_core.raildll_inst != nullptr && dlsym(g_core.raildll_inst, "RailFactory") != nullptr;
  if (!g_core.rail_initialized) bench::fail("RailFactory is not exported by the benchmark");
  return g_core.rail_initialized;
}

// Writes the id's digits into `text` (room for 20); returns their count.
__attribute__((noinline)) std::size_t floor_player_id(void* sdk, char* text) {
  auto factory = reinterpret_cast<rail::RailFactory* (*)()>(dlsym(sdk, "RailFactory"));
  const rail::RailID id = rail::query_local_id(factory()->Player());
  return static_cast<std::size_t>(std::to_chars(text, text + 20, id.id).ptr - text);
}

bool floor_matches() {
  char text[20];
  const std::size_t n = floor_player_id(g_core.raildll_inst, text);
  const char* exported = railGetPlayerId();
  if (std::strlen(exported) == n && std::memcmp(exported, text, n) == 0) return true;
  bench::fail("the floor's text differs from the export's");
  return false;
}

}  // namespace

const bench::Comparison player_id("player_id", bench::counted, [] {
  if (!use_program_sdk() || !floor_matches()) return;
  void* const sdk = g_core.raildll_inst;
  char text[20];
  bench::compare([] { benchmark::DoNotOptimize(railGetPlayerId()); },
                 [&] {
                   benchmark::DoNotOptimize(floor_player_id(sdk, text));
                   benchmark::DoNotOptimize(text);
                 });
});

int main(int argc, char** argv) { return bench::main(argc, argv); }
