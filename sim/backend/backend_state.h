// The stand-in's state behind the C API. Ordinary C++; one instance per process.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/backend/sim_api.h"

namespace sim {

struct ArgCopy {
  SimArg arg{};
  std::string data;  // TEXT/BYTES contents, so the log outlives the caller's buffers
  bool has_data = false;
};

// One SDK operation. Its kind and operation are the surface's own names for
// it, texts of its image, which stays loaded for the rest of the process
// once Kestrane loaded it: the log holds them where they are (a replay logs
// millions of calls, and copying the two names into each record cost more
// than the rest of it). Zero-terminated, as the surface passed them.
struct CallRecord {
  std::string_view kind;  // "" for an entry point
  std::uint32_t object = 0;
  std::string_view op;
  // The first arg_count are the call's; the others keep their texts' room
  // for the calls to come.
  std::vector<ArgCopy> args;
  std::uint32_t arg_count = 0;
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

// An object handed out. Objects are numbered from 1 in the order they are
// made; only the live ones and the last few given back are kept, so any other
// number below the next one was given back too.
struct ObjectRecord {
  std::uint32_t number = 0;
  std::string kind;
  void* address = nullptr;
  std::string released_by;  // once given back: "Release", "delete" or "reset"
};

// How many objects given back keep their memory (and their record), so that
// a late use of one is reported rather than a crash; the surface frees the
// memory of older ones (sim_object_expired).
constexpr std::size_t kKeptGivenBack = 256;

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
  std::size_t object_answers = 0;  // of them, those for one object: a call looks for its own only if any
  // The answers found last for some kinds and operations, by where the
  // surface's names for them lie, while no key was added since: a replay
  // looks one up at nearly every call, and building and hashing its key
  // cost more than the rest of the call.
  struct FoundAnswer {
    const char* kind = nullptr;
    const char* op = nullptr;
    const Answer* answer = nullptr;  // null: none set
    std::uint64_t keys_added = 0;    // when it was found
  };
  static constexpr int kFoundAnswerBits = 6;
  std::array<FoundAnswer, std::size_t{1} << kFoundAnswerBits> found_answers;
  std::uint64_t keys_added = 1;  // answers keys added, ever (and resets)
  // The call log: its first `logged_calls` records (emptied, the records
  // stay for the calls to come, with their texts' room).
  std::vector<CallRecord> calls;
  std::size_t logged_calls = 0;
  std::uint32_t objects_made = 0;
  std::map<std::uint32_t, ObjectRecord> live_objects;
  std::deque<ObjectRecord> given_back;  // the latest, oldest first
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
  // call that came, and the one handed to the surface last.
  std::deque<QueuedEvent> during;
  std::deque<QueuedEvent> due;
  QueuedEvent delivering;
  std::vector<std::string> errors;
  std::string answer_text;  // backing store of SimAnswer::text
  // Room that every call reuses: the record of a call not logged, an
  // answer's key being looked up.
  CallRecord unlogged;
  std::string key;
  // Off where nothing reads it: in a game process, which only configures the
  // development SDK. sim_reset (whoever scripts the stand-in) turns it on.
  bool logging = false;
  bool keep_registrations = false;  // RailFinalize leaves the listeners registered
  // Buffers of SDK texts passed in, by address, with their capacity: a few
  // at a time, looked at in every call.
  std::vector<std::pair<const void*, std::uint32_t>> texts;
};

State& state();

// The number that the next object made will get: a behaviour that binds
// state to an object it is about to be made for uses it.
inline std::uint32_t next_object_number() { return state().objects_made + 1; }

// Points an event's texts and users at the event's own storage (after the
// event was built or moved).
void point_texts(QueuedEvent& event);

// The answer set for a call, the object's own first ("Kind#n.Op"), then the kind's.
const Answer* find_answer(std::string_view kind, std::uint32_t object, std::string_view op);

// Stateful behaviours of some services (stored files, leaderboard entries).
// Each returns true when it answered the call itself.
bool storage_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer);
bool leaderboard_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer);
void reset_leaderboards();
void reset_behaviours();
void reset_storage_behaviour();
// An object was given back: what the behaviours held for it goes.
void forget_object(std::uint32_t object);
void forget_storage_object(std::uint32_t object);
void forget_leaderboard_object(std::uint32_t object);

// Leak accounting of SDK texts (text_accounting.cpp): every text argument of
// an operation is noted by its buffer; buffers freed since are forgotten.
void note_texts(const SimArg* args, std::uint32_t nargs);
void forget_texts();

}  // namespace sim
