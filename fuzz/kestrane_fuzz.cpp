// Fuzz target: one input is one game session. Its bytes decode into calls
// of any export with any values, SDK events, SDK answers and event pumps, in
// any order, railInitialize and railFinalize included. Findings: a crash or
// sanitizer report, misuse the SDK stand-in or the host callbacks notice,
// and any SDK object or text Kestrane still holds after a railFinalize.
//
// Opcodes (one byte, taken modulo 64):
//   0-48   call export n of the table
//   49-55  queue an SDK event       56-61  set an SDK answer
//   62-63  railFireEvents
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/host_stub.h"
#include "fuzz/script_values.h"
#include "fuzz/sdk_script.h"
#include "host/runner.h"
#include "host/scenario/export_call.h"
#include "host/scenario/export_table.h"
#include "sim/backend/sim_control.h"

namespace {

host::Runner* g_runner = nullptr;
std::vector<void*> g_symbols;  // per export of the table, in its order

// The place of an export in the table, which opcodes count by.
std::size_t index_of(const char* name) {
  return static_cast<std::size_t>(scenario::find_export(name) - scenario::export_table().data());
}
const std::size_t kRegisterCallbacks = index_of("RegisterCallbacks");
const std::size_t kFireEvents = index_of("railFireEvents");
const std::size_t kFinalize = index_of("railFinalize");

const char* const kObjectKinds[] = {"PlayerAchievements", "GlobalAchievements", "PlayerStats", "GlobalStats",
                                    "LeaderboardHandle", "LeaderboardEntries", "StorageFile"};

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

void check_sdk_saw_no_misuse() {
  if (sim_error_count() == 0) return;
  std::string all;
  for (std::uint32_t i = 0; i < sim_error_count(); ++i) all += std::string("\n  ") + sim_error_text(i);
  finding("the SDK stand-in saw misuse:" + all);
}

// After railFinalize, whatever came before, Kestrane holds nothing of the SDK's.
void check_holds_nothing() {
  if (sim_live_objects(nullptr) != 0) {
    std::string kinds;
    for (const char* k : kObjectKinds) {
      if (const std::uint32_t n = sim_live_objects(k)) kinds += " " + std::to_string(n) + " " + k;
    }
    finding("SDK objects still held after railFinalize:" + kinds);
  }
  const std::int32_t texts = sim_live_texts();
  if (texts > 0) finding(std::to_string(texts) + " SDK texts still held after railFinalize");
}

class Session {
 public:
  Session(const std::uint8_t* data, std::size_t size) : in_(data, size), values_(in_) {}

  void run() {
    while (!in_.empty()) {
      step();
      check_sdk_saw_no_misuse();
    }
    // Every session ends as a game does.
    finalize();
  }

 private:
  void step() {
    const unsigned op = in_.byte() % 64;
    if (op < scenario::export_table().size()) {
      call_export(op);
    } else if (op < 56) {
      queue_sdk_event(in_, values_);
    } else if (op < 62) {
      set_sdk_answer(in_, values_);
    } else {
      call_export(kFireEvents);
    }
  }

  void call_export(std::size_t index) {
    const scenario::ExportInfo& e = scenario::export_table()[index];
    void* fn = g_symbols[index];
    if (e.hidden) {
      host_stub::install(fn);  // RegisterCallbacks
      return;
    }
    const std::vector<scenario::CallArg> args =
        scenario::make_args(e, [this] { return values_.number(); }, [this] { return values_.text(); });
    // A text is copied up to its zero: the sanitizer sees a text without one.
    const scenario::CallResult out = scenario::call_export(fn, e, args);
    if (out.is_text && out.null_text) finding(std::string(e.name) + " returned a null text");
    if (std::strcmp(e.name, "railFinalize") == 0) check_holds_nothing();
  }

  void finalize() {
    call_export(kFinalize);
    check_sdk_saw_no_misuse();
  }

  ByteReader in_;
  ScriptValues values_;
};

// The next session starts as the first: no answers, events, objects or maps.
void start_afresh() {
  sim_reset();
  sim_log_calls(0);  // a session calls the SDK thousands of times
  if (sim_reclaim_objects() == 0) finding("objects still live after a reset");
  host_stub::install(g_symbols[kRegisterCallbacks]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_runner = new host::Runner();
  if (!g_runner->load()) {
    std::fprintf(stderr, "cannot load %s\n", host::Runner::default_library_path().c_str());
    std::exit(1);
  }
  // An export the library lacks is a finding, not a gap in the sessions.
  std::string missing;
  for (const scenario::ExportInfo& e : scenario::export_table()) {
    g_symbols.push_back(g_runner->symbol(e.name));
    if (g_symbols.back() == nullptr) missing += std::string(" ") + e.name;
  }
  if (!missing.empty()) finding("the library lacks exports:" + missing);
  start_afresh();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Session(data, size).run();
  host_stub::check_and_forget();
  g_runner->take_events();
  g_runner->take_debug_lines();
  start_afresh();
  return 0;
}
