// The stand-in's backend: call log, answers, objects, listeners, event queue,
// and who answers: nobody (unconfigured), what tests script, or the model.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/scenario_text.h"
#include "sim/backend/backend_state.h"
#include "sim/backend/model.h"
#include "sim/backend/profile.h"
#include "sim/backend/sim_control.h"
#include "sim/backend/state_store.h"

namespace sim {

State& state() {
  // Never destroyed: the memory of the objects given back last is kept to
  // catch misuse, and must stay reachable from here until the leak check at exit.
  static State& s = *new State;
  return s;
}

namespace {

// Texts in the call log are written as a scenario writes them.
std::string quote(const char* data, std::uint32_t length) { return scenario_text::quote(std::string_view(data, length)); }

std::string describe(const SimArg& a) {
  char buf[64];
  switch (a.kind) {
    case SIM_ARG_I32:
      std::snprintf(buf, sizeof buf, "%" PRId32, a.i32);
      return buf;
    case SIM_ARG_U32:
      std::snprintf(buf, sizeof buf, "%" PRIu32, a.u32);
      return buf;
    case SIM_ARG_F64:
      std::snprintf(buf, sizeof buf, "%.17g", a.f64);
      return buf;
    case SIM_ARG_ID:
      std::snprintf(buf, sizeof buf, "id:%" PRIu64, a.u64);
      return buf;
    case SIM_ARG_TEXT: {
      if (a.data == nullptr) return "null";
      // An SDK text is written up to its first zero; the count says the rest.
      std::uint32_t n = 0;
      while (n < a.count && a.data[n] != '\0') ++n;
      return quote(a.data, n);
    }
    case SIM_ARG_BYTES:
      if (a.data == nullptr) return "bytes:null";
      return "bytes:" + quote(a.data, a.count);
    default:
      return "?";
  }
}

std::string object_name(std::string_view kind, std::uint32_t object) {
  if (object == 0) return std::string(kind);
  return std::string(kind) + "#" + std::to_string(object);
}

// How an object that is not live was given back: its record while it is one
// of the last given back, else null (given back earlier, or never made).
const ObjectRecord* given_back(const State& s, std::uint32_t object) {
  for (const ObjectRecord& o : s.given_back) {
    if (o.number == object) return &o;
  }
  return nullptr;
}

bool ever_made(const State& s, std::uint32_t object) { return object != 0 && object <= s.objects_made; }

// A call as the log writes it: "Kind#n.Op(args)".
std::string call_text(std::string_view kind, std::uint32_t object, std::string_view op, const SimArg* args,
                      std::uint32_t nargs) {
  std::string out = (kind.empty() ? std::string() : object_name(kind, object) + ".");
  out.append(op) += '(';
  for (std::uint32_t i = 0; i < nargs; ++i) {
    if (i > 0) out += ", ";
    out += describe(args[i]);
  }
  return out + ")";
}

void fill(SimAnswer& out, const Answer& a, State& s) {
  if (a.result) out.result = *a.result;
  if (a.u32) out.u32 = *a.u32;
  if (a.flag) {
    out.flag = *a.flag;
    out.has_flag = 1;
  }
  if (a.f64) {
    out.f64 = *a.f64;
    out.has_f64 = 1;
  }
  if (a.u64) out.u64 = *a.u64;
  if (a.i32) out.i32 = *a.i32;
  if (a.text) {
    s.answer_text = *a.text;
    out.text = s.answer_text.data();
    out.text_len = static_cast<std::uint32_t>(s.answer_text.size());
    out.has_text = 1;
  }
  out.null_object = a.null_object.value_or(false) ? 1 : 0;
}

// The model's work, with an exception (out of memory: a profile or file past
// what a 32-bit game holds) caught and logged: false then, and the game goes
// on.
template <class Work>
bool model_guarded(std::string_view what, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    dev_log(std::string(what) + ": failed: " + e.what());
    return false;
  }
}

// An answer that failed so reports failure and makes no object.
void model_answer(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  if (!model_guarded(call.op, [&] { state().model->answer(call, args, nargs, out); })) {
    out = SimAnswer{};
    out.result = 1;
    out.null_object = 1;
  }
}

// Unconfigured, the stand-in lets no game start: the restart check asks for a
// restart, RailInitialize fails, and there is no factory.
void unconfigured_answer(const CallRecord& call, SimAnswer& out) {
  if (!call.kind.empty()) return;
  if (call.op == "RailNeedRestartAppForCheckingEnvironment") {
    out.flag = 1;
    out.has_flag = 1;
  } else if (call.op == "RailInitialize") {
    out.flag = 0;
    out.has_flag = 1;
  } else if (call.op == "RailFactory") {
    out.null_object = 1;
  }
}

// The record for the next call logged (counted once it is filled).
CallRecord& next_logged_call(State& s) {
  if (s.logged_calls == s.calls.size()) s.calls.emplace_back();
  CallRecord& call = s.calls[s.logged_calls];
  call.text.clear();
  return call;
}

// The answer set for `key`, made empty at its first.
Answer& answer_for(const char* key) {
  State& s = state();
  const auto made = s.answers.try_emplace(key);
  if (made.second) {
    ++s.keys_added;
    if (std::strchr(key, '#') != nullptr) ++s.object_answers;
  }
  return made.first->second;
}

// Where the answer found for a kind and operation is kept: by where the
// surface's names lie (its static texts, the same at every call).
std::size_t found_slot(std::string_view kind, std::string_view op) {
  const std::uint64_t at = reinterpret_cast<std::uintptr_t>(kind.data()) * 31 + reinterpret_cast<std::uintptr_t>(op.data());
  return static_cast<std::size_t>((at * 0x9E3779B97F4A7C15u) >> (64 - State::kFoundAnswerBits));
}

}  // namespace

void point_texts(QueuedEvent& q) {
  auto point = [](SimText& text, const std::string& store) {
    text.data = store.data();
    text.length = static_cast<std::uint32_t>(store.size());
  };
  point(q.event.tag, q.tag);
  point(q.event.name, q.name);
  for (std::size_t i = 0; i < q.users.size() && 3 * i + 2 < q.user_texts.size(); ++i) {
    point(q.users[i].name, q.user_texts[3 * i]);
    point(q.users[i].avatar, q.user_texts[3 * i + 1]);
    point(q.users[i].third, q.user_texts[3 * i + 2]);
  }
  if (!q.users.empty()) q.event.users = q.users.data();
}

const Answer* find_answer(std::string_view kind, std::uint32_t object, std::string_view op) {
  State& s = state();
  if (s.answers.empty()) return nullptr;
  // The key is built in place: this runs at every call the SDK gets.
  std::string& key = s.key;
  if (object != 0 && s.object_answers > 0) {
    char number[16] = "#";
    char* end = std::to_chars(number + 1, number + sizeof number - 1, object).ptr;
    *end++ = '.';
    key.assign(kind).append(number, end).append(op);
    auto own = s.answers.find(key);
    if (own != s.answers.end()) return &own->second;
  } else {
    // The kind's answer, found before for these names, holds until a key is added.
    const State::FoundAnswer& f = s.found_answers[found_slot(kind, op)];
    if (f.keys_added == s.keys_added && f.kind == kind.data() && f.op == op.data()) return f.answer;
  }
  if (kind.empty()) {
    key.assign(op);
  } else {
    key.assign(kind);
    key += '.';
    key += op;
  }
  auto it = s.answers.find(key);
  const Answer* found = it != s.answers.end() ? &it->second : nullptr;
  if (object == 0 || s.object_answers == 0) {
    s.found_answers[found_slot(kind, op)] = {kind.data(), op.data(), found, s.keys_added};
  }
  return found;
}

}  // namespace sim

using sim::state;

extern "C" {

void sim_call(const char* kind, uint32_t object, const char* op, const SimArg* args, uint32_t nargs,
              SimAnswer* answer) {
  sim::State& s = state();
  // Unlogged, one record serves every call (no call is made inside another):
  // its texts keep their room from call to call. Logged, the log's next
  // record, which keeps its room from one emptied log to the next.
  sim::CallRecord& call = s.logging ? sim::next_logged_call(s) : s.unlogged;
  call.kind = kind;
  call.object = object;
  call.op = op;
  // The call as the log writes it; made only when an error names it or the
  // log is read (benchmarks, the fuzzer and replays call millions of times).
  auto text = [&] { return sim::call_text(call.kind, object, call.op, args, nargs); };
  if (s.logging) {
    if (call.args.size() < nargs) call.args.resize(nargs);
    call.arg_count = nargs;
    for (uint32_t i = 0; i < nargs; ++i) {
      sim::ArgCopy& copy = call.args[i];
      copy.arg = args[i];
      copy.has_data = (args[i].kind == SIM_ARG_TEXT || args[i].kind == SIM_ARG_BYTES) && args[i].data != nullptr;
      if (copy.has_data) {
        copy.data.assign(args[i].data, args[i].count);
      } else {
        copy.data.clear();
      }
    }
  }
  sim::note_texts(args, nargs);
  if (object != 0 && s.live_objects.count(object) == 0) {
    if (!sim::ever_made(s, object)) {
      s.errors.push_back("unknown object in " + text());
    } else {
      const sim::ObjectRecord* o = sim::given_back(s, object);
      s.errors.push_back(sim::object_name(call.kind, object) + " used after " +
                         (o != nullptr ? o->released_by : std::string("it was given back")) + ": " + text());
    }
  }

  // Events queued for this call fall due now, in the order they were queued.
  if (!s.during.empty()) {
    const std::string own_key = sim::object_name(call.kind, object) + "." + op;
    const std::string kind_key = call.kind.empty() ? std::string(op) : std::string(call.kind) + "." + op;
    for (auto it = s.during.begin(); it != s.during.end();) {
      if (it->during == own_key || it->during == kind_key) {
        s.due.push_back(std::move(*it));
        it = s.during.erase(it);
      } else {
        ++it;
      }
    }
  }

  SimAnswer out{};
  if (s.mode == sim::Mode::unconfigured) {
    sim::unconfigured_answer(call, out);
  } else if (s.mode == sim::Mode::model) {
    sim::model_answer(call, args, nargs, out);
  } else if (!sim::storage_behaviour(call, args, nargs, out) && !sim::leaderboard_behaviour(call, args, nargs, out)) {
    if (const sim::Answer* a = sim::find_answer(call.kind, object, call.op)) sim::fill(out, *a, s);
  }
  *answer = out;
  if (s.logging) ++s.logged_calls;
}

uint32_t sim_object_created(const char* kind, void* address) {
  sim::State& s = state();
  const uint32_t number = ++s.objects_made;
  s.live_objects[number] = {number, kind, address, {}};
  if (s.model) s.model->object_created(number);
  return number;
}

void sim_object_released(const char* kind, uint32_t object, const char* how) {
  sim::State& s = state();
  if (!sim::ever_made(s, object)) {
    s.errors.push_back(std::string("unknown object released by ") + how);
    return;
  }
  if (s.logging) {
    sim::CallRecord& call = sim::next_logged_call(s);
    call.kind = kind;
    call.object = object;
    call.op = how;
    call.arg_count = 0;  // its text is made when the log is read, as a call's is
    ++s.logged_calls;
  }
  auto live = s.live_objects.find(object);
  if (live == s.live_objects.end()) {
    const sim::ObjectRecord* o = sim::given_back(s, object);
    s.errors.push_back(sim::object_name(kind, object) + " released twice (" +
                       (o != nullptr ? o->released_by : std::string("earlier")) + ", then " + how + ")");
    return;
  }
  live->second.released_by = how;
  s.given_back.push_back(std::move(live->second));
  s.live_objects.erase(live);
  // What the model and the behaviours knew of it goes with it.
  if (s.model) s.model->object_released(object);
  sim::forget_object(object);
}

void* sim_object_expired(void) {
  sim::State& s = state();
  while (s.given_back.size() > sim::kKeptGivenBack) {
    void* address = s.given_back.front().address;
    s.given_back.pop_front();
    if (address != nullptr) return address;
  }
  return nullptr;
}

void sim_register_listener(int32_t event_id, void* listener) {
  sim::State& s = state();
  if (s.mode == sim::Mode::unconfigured) return;  // sets nothing up
  s.listeners.emplace_back(event_id, listener);
}

uint32_t sim_listener_count(int32_t event_id) {
  uint32_t n = 0;
  for (auto& l : state().listeners) n += l.first == event_id ? 1 : 0;
  return n;
}

void* sim_listener_at(int32_t event_id, uint32_t index) {
  for (auto& l : state().listeners) {
    if (l.first != event_id) continue;
    if (index == 0) return l.second;
    --index;
  }
  return nullptr;
}

void sim_shutdown(void) {
  sim::State& s = state();
  if (!s.keep_registrations) s.listeners.clear();
  s.queue.clear();
  s.during.clear();
  if (s.model) s.model->shutdown();
}

uint32_t sim_begin_fire(void) {
  sim::State& s = state();
  // The fires being delivered are the first `fire_depth`; the others keep
  // their queues' room for the fires to come.
  if (s.fire_depth == s.firing.size()) s.firing.emplace_back();
  sim::State::Firing& fire = s.firing[s.fire_depth++];
  fire.next = 0;
  std::deque<sim::QueuedEvent>& events = fire.events;
  events.clear();
  events.swap(s.queue);
  if (s.mode == sim::Mode::unconfigured) events.clear();
  // The model's answers that fell due come after what a test queued itself.
  if (s.mode == sim::Mode::model) sim::model_guarded("RailFireEvents", [&] { s.model->deliver_due(events); });
  return static_cast<uint32_t>(events.size());
}

const SimEvent* sim_next_event(void) {
  sim::State& s = state();
  if (s.fire_depth == 0) return nullptr;
  sim::State::Firing& fire = s.firing[s.fire_depth - 1];
  if (fire.next >= fire.events.size()) return nullptr;
  sim::QueuedEvent& q = fire.events[fire.next++];
  // Growing the queue moved the stored texts (short ones live inside the
  // strings themselves): point the event at where they are now.
  sim::point_texts(q);
  return &q.event;
}

void sim_end_fire(void) {
  sim::State& s = state();
  if (s.fire_depth > 0) s.firing[--s.fire_depth].events.clear();
}

const SimEvent* sim_next_event_during_call(void) {
  sim::State& s = state();
  if (s.due.empty()) return nullptr;
  s.delivering = std::move(s.due.front());
  s.due.pop_front();
  sim::QueuedEvent& q = s.delivering;
  sim::point_texts(q);
  q.event.during = q.during.c_str();
  return &q.event;
}

void sim_reset(void) {
  sim::State& s = state();
  s.mode = sim::Mode::scripted;
  s.model.reset();
  s.manual_clock = false;
  s.state_folder.clear();
  // Given back, not only emptied: a run of the fuzzer frees what it made.
  s.answers = {};
  s.object_answers = 0;
  ++s.keys_added;
  s.unlogged = {};
  s.key = {};
  s.calls.clear();
  s.logged_calls = 0;
  // Objects still live are taken as given back: a fresh run sees none, and
  // their memory goes as that of any other object given back.
  for (auto& [number, o] : s.live_objects) {
    o.released_by = "reset";
    s.given_back.push_back(std::move(o));
  }
  s.live_objects.clear();
  s.listeners.clear();
  s.queue.clear();
  s.firing.clear();
  s.fire_depth = 0;
  s.during.clear();
  s.due.clear();
  s.delivering = {};
  s.errors.clear();
  s.logging = true;
  s.keep_registrations = false;
  sim::reset_behaviours();
  sim::forget_texts();
}

int32_t sim_reclaim_objects(void) {
#if defined(_WIN32)
  return 0;  // the surface allocates them on its own module's heap
#else
  sim::State& s = state();
  if (!s.live_objects.empty()) return 0;
  // Natively the surface's objects come from the process's one operator new.
  for (auto& o : s.given_back) ::operator delete(o.address);
  s.given_back.clear();
  s.objects_made = 0;
  return 1;
#endif
}

void sim_answer_result(const char* key, int32_t result) { sim::answer_for(key).result = result; }
void sim_answer_u32(const char* key, uint32_t value) { sim::answer_for(key).u32 = value; }
void sim_answer_flag(const char* key, uint8_t value) { sim::answer_for(key).flag = value; }
void sim_answer_f64(const char* key, double value) { sim::answer_for(key).f64 = value; }
void sim_answer_u64(const char* key, uint64_t value) { sim::answer_for(key).u64 = value; }
void sim_answer_i32(const char* key, int32_t value) { sim::answer_for(key).i32 = value; }
void sim_answer_text(const char* key, const char* data, uint32_t length) {
  sim::answer_for(key).text = std::string(data != nullptr ? data : "", data != nullptr ? length : 0);
}
void sim_answer_null_object(const char* key, int32_t yes) { sim::answer_for(key).null_object = yes != 0; }

void sim_queue_event(const SimEvent* event) {
  sim::State& s = state();
  std::deque<sim::QueuedEvent>& queue = event->during != nullptr ? s.during : s.queue;
  queue.emplace_back();
  sim::QueuedEvent& q = queue.back();
  if (event->during != nullptr) q.during = event->during;
  q.event = *event;
  auto own = [](std::string& store, const SimText& text) {
    store.assign(text.data != nullptr ? text.data : "", text.data != nullptr ? text.length : 0);
  };
  q.event.during = event->during != nullptr ? q.during.c_str() : nullptr;
  own(q.tag, q.event.tag);
  own(q.name, q.event.name);
  if (event->users != nullptr && event->user_count > 0) {
    q.users.assign(event->users, event->users + event->user_count);
    q.user_texts.resize(3 * q.users.size());
    for (std::size_t i = 0; i < q.users.size(); ++i) {
      own(q.user_texts[3 * i], q.users[i].name);
      own(q.user_texts[3 * i + 1], q.users[i].avatar);
      own(q.user_texts[3 * i + 2], q.users[i].third);
    }
  } else {
    q.event.users = nullptr;
  }
  sim::point_texts(q);
}

uint32_t sim_queued_events(void) { return static_cast<uint32_t>(state().queue.size()); }

int32_t sim_model_configure(const char* profile, char* error, uint32_t error_size) {
  sim::State& s = state();
  sim::Profile read;
  std::string why;
  bool ok = false;
  try {
    ok = profile != nullptr && sim::read_profile(profile, read, why);
    if (ok) s.model = std::make_unique<sim::Model>(std::move(read), s.manual_clock, s.state_folder);
  } catch (const std::exception& e) {
    // Out of memory: the old model, if any, stays.
    ok = false;
    why = std::string(profile) + ": cannot be taken (" + e.what() + ")";
  }
  if (!ok) {
    if (profile == nullptr) why = "no profile named";
    if (error != nullptr && error_size > 0) {
      const std::size_t n = why.size() < error_size - 1 ? why.size() : error_size - 1;
      std::memcpy(error, why.data(), n);
      error[n] = '\0';
    }
    return 0;  // whatever the stand-in was, it stays
  }
  s.mode = sim::Mode::model;
  return 1;
}

void sim_model_export_called(const char* name) {
  sim::State& s = state();
  if (s.mode == sim::Mode::model && name != nullptr) {
    sim::model_guarded(name, [&] { s.model->export_called(name); });
  }
}

int32_t sim_backend_mode(void) { return static_cast<int32_t>(state().mode); }
void sim_model_manual_clock(int32_t on) { state().manual_clock = on != 0; }
void sim_model_state_folder(const char* folder) { state().state_folder = folder != nullptr ? folder : ""; }
void sim_model_advance_ms(uint32_t ms) {
  if (state().model) state().model->advance_ms(ms);
}
void sim_model_wait_ms(uint32_t ms) {
  if (state().model) state().model->wait_ms(ms);
}

void sim_log_calls(int32_t on) { state().logging = on != 0; }
void sim_keep_registrations(int32_t on) { state().keep_registrations = on != 0; }

uint32_t sim_call_count(void) { return static_cast<uint32_t>(state().logged_calls); }

void sim_clear_calls(void) { state().logged_calls = 0; }

const char* sim_call_text(uint32_t index) {
  auto& calls = state().calls;
  if (index >= state().logged_calls) return "";
  sim::CallRecord& call = calls[index];
  if (call.text.empty()) {
    std::vector<SimArg> args;
    for (std::uint32_t i = 0; i < call.arg_count; ++i) {
      const sim::ArgCopy& copy = call.args[i];
      args.push_back(copy.arg);
      args.back().data = copy.has_data ? copy.data.data() : nullptr;
    }
    call.text = sim::call_text(call.kind, call.object, call.op, args.data(), static_cast<uint32_t>(args.size()));
  }
  return call.text.c_str();
}

int32_t sim_call_key(uint32_t index, const char** kind, uint32_t* object, const char** op) {
  auto& calls = state().calls;
  if (index >= state().logged_calls) return 0;
  // The surface's names, zero-terminated as it passed them.
  *kind = calls[index].kind.data();
  *object = calls[index].object;
  *op = calls[index].op.data();
  return 1;
}

uint32_t sim_call_arg_count(uint32_t index) {
  auto& calls = state().calls;
  return index < state().logged_calls ? calls[index].arg_count : 0;
}

int32_t sim_call_arg(uint32_t index, uint32_t j, SimArg* out) {
  auto& calls = state().calls;
  if (index >= state().logged_calls || j >= calls[index].arg_count) return 0;
  const sim::ArgCopy& copy = calls[index].args[j];
  *out = copy.arg;
  out->data = copy.has_data ? copy.data.data() : nullptr;
  return 1;
}

uint32_t sim_objects_made(void) { return state().objects_made; }

uint32_t sim_live_objects(const char* kind_or_null) {
  uint32_t n = 0;
  for (auto& [number, o] : state().live_objects) {
    if (kind_or_null == nullptr || o.kind == kind_or_null) ++n;
  }
  return n;
}

uint32_t sim_error_count(void) { return static_cast<uint32_t>(state().errors.size()); }

const char* sim_error_text(uint32_t index) {
  auto& errors = state().errors;
  return index < errors.size() ? errors[index].c_str() : "";
}

}  // extern "C"
