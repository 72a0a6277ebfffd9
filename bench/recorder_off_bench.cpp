// What the session recorder costs while it is off, one export of each
// family: Kestrane against the same code built without the recorder's hooks
// (KESTRANE_NO_RECORD_HOOKS: every test of them compiled away), both loaded
// side by side against the SDK stand-in, its call log off. Families:
//   number   railMarkContentDamaged (no SDK call)
//   text     railGetPlayerId (RailFactory, PlayerService, its id)
//   request  railShowFriends (the friends service's request)
//   post     an SDK event handed to the platform listener, posted to the host
//   fire     railFireEvents with nothing pending
#include <cstdint>
#include <string>

#include "bench/ratio.h"
#include "core/sdk/rail_event.h"
#include "core/sdk/rail_platform.h"
#include "host/runner.h"
#include "sim/backend/sim_control.h"

namespace {

// Host callbacks that keep nothing: the benchmark times Kestrane, not a map.
std::int32_t create_map(std::int32_t) { return 1; }
void map_add_double(std::int32_t, const char*, double) {}
void map_add_string(std::int32_t, const char*, const char*) {}
void create_async_event(std::int32_t, std::int32_t) {}

// One build of Kestrane, loaded and initialised once.
struct Library {
  explicit Library(const std::string& path) {
    // The stand-in lets Kestrane start only once a harness drives it.
    if (sim_backend_mode() == 0) sim_reset();
    sim_log_calls(0);
    if (!runner.load(path)) return;
    using RegisterFn = double (*)(void*, void*, void*, void*);
    reinterpret_cast<RegisterFn>(runner.symbol("RegisterCallbacks"))(
        reinterpret_cast<void*>(&create_async_event), reinterpret_cast<void*>(&create_map),
        reinterpret_cast<void*>(&map_add_double), reinterpret_cast<void*>(&map_add_string));
    if (runner.call("railInitialize", "1", 7) != 1) return;
    // Its platform listener is the last one registered for event 2.
    platform_listener = static_cast<rail::IRailEvent*>(sim_listener_at(2, sim_listener_count(2) - 1));
    ready = platform_listener != nullptr;
  }
  host::Runner runner;
  rail::IRailEvent* platform_listener = nullptr;
  bool ready = false;
};

Library& library(bool hooked) {
  static Library with_hooks(host::Runner::default_library_path());
  static Library without_hooks(KESTRANE_UNHOOKED_PATH);
  return hooked ? with_hooks : without_hooks;
}

// The export `name` of both builds, or nulls when either is not ready.
template <class Fn>
struct Both {
  Fn hooked = nullptr;
  Fn unhooked = nullptr;
};
template <class Fn>
Both<Fn> exports_of(const char* name) {
  Both<Fn> both;
  if (library(true).ready && library(false).ready) {
    both.hooked = reinterpret_cast<Fn>(library(true).runner.symbol(name));
    both.unhooked = reinterpret_cast<Fn>(library(false).runner.symbol(name));
  }
  if (both.hooked != nullptr && both.unhooked != nullptr) return both;
  bench::fail("Kestrane did not initialise");
  return {};
}

}  // namespace

const bench::Comparison recorder_off_number("recorder_off_number", bench::counted, [] {
  const auto mark = exports_of<double (*)(double)>("railMarkContentDamaged");
  if (mark.hooked == nullptr) return;
  double type = 3;
  bench::compare(
      [&] {
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(mark.hooked(type));
      },
      [&] {
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(mark.unhooked(type));
      });
});

const bench::Comparison recorder_off_text("recorder_off_text", bench::counted, [] {
  const auto player_id = exports_of<const char* (*)()>("railGetPlayerId");
  if (player_id.hooked == nullptr) return;
  bench::compare([&] { benchmark::DoNotOptimize(player_id.hooked()); },
                 [&] { benchmark::DoNotOptimize(player_id.unhooked()); });
});

const bench::Comparison recorder_off_request("recorder_off_request", bench::counted, [] {
  const auto show_friends = exports_of<double (*)()>("railShowFriends");
  if (show_friends.hooked == nullptr) return;
  bench::compare([&] { benchmark::DoNotOptimize(show_friends.hooked()); },
                 [&] { benchmark::DoNotOptimize(show_friends.unhooked()); });
});

const bench::Comparison recorder_off_post("recorder_off_post", bench::counted, [] {
  if (!library(true).ready || !library(false).ready) return bench::fail("Kestrane did not initialise");
  rail::SystemStateRecord record{};
  record.state = 3;
  bench::compare(
      [&] {
        library(true).platform_listener->OnEvent(rail::kEventSystemStateChanged, &record);
        benchmark::ClobberMemory();
      },
      [&] {
        library(false).platform_listener->OnEvent(rail::kEventSystemStateChanged, &record);
        benchmark::ClobberMemory();
      });
});

const bench::Comparison recorder_off_fire("recorder_off_fire", bench::counted, [] {
  const auto fire = exports_of<double (*)()>("railFireEvents");
  if (fire.hooked == nullptr) return;
  bench::compare([&] { benchmark::DoNotOptimize(fire.hooked()); }, [&] { benchmark::DoNotOptimize(fire.unhooked()); });
});

int main(int argc, char** argv) { return bench::main(argc, argv); }
