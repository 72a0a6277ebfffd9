// railFireEvents with no event pending, against the least a caller of the
// SDK must do each frame: look RailFireEvents up by name in the loaded
// library (as the SDK binding does at every call: nothing of the SDK is
// kept) and call it. Both sides run with Kestrane initialised against the
// same stand-in, so its own bookkeeping weighs the same on each; the
// difference is Kestrane's.
#include <dlfcn.h>

#include <string>

#include "bench/ratio.h"
#include "host/runner.h"
#include "sim/backend/sim_control.h"

namespace {

// Kestrane loaded and initialised, the stand-in's call log off.
class Initialised {
 public:
  Initialised() {
    sim_reset();
    if (!runner_.load() || runner_.call("railInitialize", "1", 7) != 1) {
      bench::fail("Kestrane did not initialise");
      return;
    }
    sim_log_calls(0);
    ok_ = true;
  }
  ~Initialised() {
    if (ok_) runner_.call("railFinalize");
  }
  Initialised(const Initialised&) = delete;
  Initialised& operator=(const Initialised&) = delete;
  bool ok() const { return ok_; }
  host::Runner& runner() { return runner_; }

 private:
  host::Runner runner_;
  bool ok_ = false;
};

}  // namespace

const bench::Comparison fire_events("fire_events", bench::counted, [] {
  Initialised kestrane;
  if (!kestrane.ok()) return;
  using Fn = double (*)();
  auto fire = reinterpret_cast<Fn>(kestrane.runner().symbol("railFireEvents"));
  // The library Kestrane loaded: dlopen of the same path hands back its handle.
  const std::string library = host::Runner::default_library_path();
  void* sdk = dlopen((library.substr(0, library.rfind('/')) + "/rail_api.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (sdk == nullptr) return bench::fail("rail_api.dll is not loaded next to the benchmark");
  bench::compare([&] { benchmark::DoNotOptimize(fire()); },
                 [&] {
                   auto sdk_fire = reinterpret_cast<void (*)()>(dlsym(sdk, "RailFireEvents"));
                   if (sdk_fire != nullptr) sdk_fire();
                 });
  dlclose(sdk);
});

int main(int argc, char** argv) { return bench::main(argc, argv); }
