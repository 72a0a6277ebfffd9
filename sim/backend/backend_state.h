// The stand-in's state behind the C API. Ordinary C++; one instance per process.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/backend/sim_api.h"

namespace sim {

struct ArgCopy {
  SimArg arg{};
  std::string data;  // TEXT/BYTES contents, so the log outlives the caller's buffers
  bool has_data = false;
};

struct CallRecord {
  std::string kind;
  std::uint32_t object = 0;
  std::string op;
  std::vector<ArgCopy> args;
  std::string text;
};

struct Answer {
  std::optional<std::int32_t> result;
  std::optional<std::uint32_t> u32;
  std::optional<std::uint8_t> flag;
  std::optional<double> f64;
  std::optional<std::uint64_t> u64;
  std::optional<std::int32_t> i32;
  std::optional<std::string> text;
  // Set either way: an answer of 0 makes the object where the stand-in
  // otherwise would not (a stored file it does not hold).
  std::optional<bool> null_object;
};

struct ObjectRecord {
  std::string kind;
  void* address = nullptr;
  bool live = true;
  std::string released_by;
};

struct QueuedEvent {
  SimEvent event{};
  std::string tag, name, during;
  std::vector<SimUser> users;
  std::vector<std::string> user_texts;  // three per user
};

class Model;

// Who drives the stand-in. It starts unconfigured: then it lets no game
// start (the restart check answers "restart needed") and sets nothing up.
// sim_reset (the test harnesses and the scenario runner, driving it) makes it
// play what they script; a valid profile given through KestraneDevConfigure
// (Kestrane's railUseDevBackend) makes it model the platform (model.h).
enum class Mode { unconfigured = 0, scripted = 1, model = 2 };

struct State {
  Mode mode = Mode::unconfigured;
  std::unique_ptr<Model> model;
  // For the next model: a manual clock, and a folder for its stored state
  // in place of the profile's (tests and the scenario runner set them).
  bool manual_clock = false;
  std::string state_folder;
  // By key ("Kind.Op", "Kind#n.Op", an entry point): looked up at every call.
  std::unordered_map<std::string, Answer> answers;
  std::vector<CallRecord> calls;
  std::vector<ObjectRecord> objects;  // number n at index n-1; kept so misuse is caught
  std::vector<std::pair<std::int32_t, void*>> listeners;
  // A deque: a queued event's texts point into its own strings, which must
  // not move when later events are queued.
  std::deque<QueuedEvent> queue;
  // The events of each RailFireEvents being delivered, innermost last: a
  // listener's code may pump the SDK again (a deque: an event being
  // delivered stays put while a nested fire starts).
  struct Firing {
    std::deque<QueuedEvent> events;
    std::size_t next = 0;
  };
  std::deque<Firing> firing;
  std::size_t fire_depth = 0;  // the first this many are being delivered
  // Events to deliver inside a call: waiting for their call, due after the
  // call that came, and handed to the surface (kept, so they stay valid).
  std::deque<QueuedEvent> during;
  std::deque<QueuedEvent> due;
  std::deque<QueuedEvent> delivered;
  std::vector<std::string> errors;
  std::string answer_text;  // backing store of SimAnswer::text
  // Room that every call reuses: the record of a call not logged, an
  // answer's key being looked up.
  CallRecord unlogged;
  std::string key;
  bool logging = true;
  bool keep_registrations = false;  // RailFinalize leaves the listeners registered
  // Buffers of SDK texts passed in, by address, with their capacity: a few
  // at a time, looked at in every call.
  std::vector<std::pair<const void*, std::uint32_t>> texts;
};

State& state();

// Points an event's texts and users at the event's own storage (after the
// event was built or moved).
void point_texts(QueuedEvent& event);

// The answer set for a call, the object's own first ("Kind#n.Op"), then the kind's.
const Answer* find_answer(const std::string& kind, std::uint32_t object, const std::string& op);

// Stateful behaviours of some services (stored files, leaderboard entries).
// Each returns true when it answered the call itself.
bool storage_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer);
bool leaderboard_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer);
void reset_leaderboards();
void reset_behaviours();
void reset_storage_behaviour();

// Leak accounting of SDK texts (text_accounting.cpp): every text argument of
// an operation is noted by its buffer; buffers freed since are forgotten.
void note_texts(const SimArg* args, std::uint32_t nargs);
void forget_texts();

}  // namespace sim
