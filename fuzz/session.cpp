#include "fuzz/session.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz/byte_reader.h"
#include "fuzz/host_stub.h"
#include "fuzz/script_values.h"
#include "fuzz/sdk_script.h"
#include "host/scenario/export_call.h"
#include "host/scenario/export_table.h"
#include "sim/backend/sim_control.h"

void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

namespace {

// The place of an export in the table, which opcodes count by.
std::size_t index_of(const char* name) {
  return static_cast<std::size_t>(scenario::find_export(name) - scenario::export_table().data());
}
const std::size_t kRegisterCallbacks = index_of("RegisterCallbacks");
const std::size_t kInitialize = index_of("railInitialize");
const std::size_t kFireEvents = index_of("railFireEvents");
const std::size_t kFinalize = index_of("railFinalize");

const char* const kObjectKinds[] = {"PlayerAchievements", "GlobalAchievements", "PlayerStats", "GlobalStats",
                                    "LeaderboardHandle", "LeaderboardEntries", "StorageFile"};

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
  // No symbols: decode only.
  Session(const std::uint8_t* data, std::size_t size, const std::vector<void*>* symbols)
      : in_(data, size), values_(in_), symbols_(symbols) {}

  SessionSteps run() {
    while (!in_.empty()) {
      step();
      ++steps_.steps;
      if (symbols_ != nullptr) check_sdk_saw_no_misuse();
    }
    // Every session ends as a game does.
    call_export(kFinalize);
    ++steps_.steps;
    if (symbols_ != nullptr) check_sdk_saw_no_misuse();
    return steps_;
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
    if (e.hidden) {
      if (symbols_ != nullptr) host_stub::install((*symbols_)[index]);  // RegisterCallbacks
      return;
    }
    // Made in the arguments of the call before, whose texts keep their room.
    args_.resize(e.args.size());
    for (std::size_t i = 0; i < e.args.size(); ++i) {
      scenario::CallArg& arg = args_[i];
      arg.type = e.args[i].type;
      if (arg.type == scenario::ArgType::text) {
        arg.text = values_.text();
      } else {
        arg.number = values_.number();
      }
    }
    if (index == kInitialize) steps_.initialized = true;
    if (symbols_ == nullptr) return;
    // A text is copied up to its zero: the sanitizer sees a text without one.
    const scenario::CallResult out = scenario::call_export((*symbols_)[index], e, args_);
    if (out.is_text && out.null_text) finding(std::string(e.name) + " returned a null text");
    if (index == kFinalize) check_holds_nothing();
  }

  ByteReader in_;
  ScriptValues values_;
  std::vector<scenario::CallArg> args_;
  const std::vector<void*>* symbols_;
  SessionSteps steps_;
};

}  // namespace

SessionSteps play_session(const std::uint8_t* data, std::size_t size, const std::vector<void*>& symbols) {
  host_stub::install(symbols[kRegisterCallbacks]);
  const SessionSteps steps = Session(data, size, &symbols).run();
  host_stub::check_and_forget();
  return steps;
}

SessionSteps count_session(const std::uint8_t* data, std::size_t size) {
  return Session(data, size, nullptr).run();
}
