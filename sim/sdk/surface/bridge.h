// How the SDK-shaped surface hands each SDK operation to the stand-in's
// backend (sim_call) and takes its answer back. No standard library here:
// in MSVC mode this is compiled freestanding.
#ifndef RAIL_SIM_BRIDGE_H
#define RAIL_SIM_BRIDGE_H

#include "rail/rail_factory.h"
#include "sim/backend/sim_api.h"

inline void* operator new(size_t, void* place) noexcept { return place; }

namespace rail_sim {

inline SimArg blank_arg(int32_t kind) {
  SimArg a;
  a.kind = kind;
  a.count = 0;
  a.capacity = 0;
  a.i32 = 0;
  a.u32 = 0;
  a.u64 = 0;
  a.f64 = 0;
  a.data = 0;
  return a;
}
inline SimArg text_arg(const rail::RailString& s) {
  SimArg a = blank_arg(SIM_ARG_TEXT);
  a.data = s.c_str();
  a.count = s.count();
  a.capacity = s.capacity();
  return a;
}
inline SimArg i32_arg(int32_t v) {
  SimArg a = blank_arg(SIM_ARG_I32);
  a.i32 = v;
  return a;
}
inline SimArg u32_arg(uint32_t v) {
  SimArg a = blank_arg(SIM_ARG_U32);
  a.u32 = v;
  return a;
}
inline SimArg f64_arg(double v) {
  SimArg a = blank_arg(SIM_ARG_F64);
  a.f64 = v;
  return a;
}
inline SimArg id_arg(uint64_t v) {
  SimArg a = blank_arg(SIM_ARG_ID);
  a.u64 = v;
  return a;
}
inline SimArg bytes_arg(const void* data, uint32_t n) {
  SimArg a = blank_arg(SIM_ARG_BYTES);
  a.data = static_cast<const char*>(data);
  a.count = n;
  return a;
}

// Builds the record of a queued event and hands it to the event's listeners.
void deliver_event(const SimEvent& event);

// The events queued for delivery inside the call just made.
inline void deliver_events_during_call() {
  while (const SimEvent* event = sim_next_event_during_call()) deliver_event(*event);
}

inline SimAnswer ask(const char* kind, uint32_t object, const char* op) {
  SimAnswer answer;
  sim_call(kind, object, op, 0, 0, &answer);
  deliver_events_during_call();
  return answer;
}
template <typename... Args>
SimAnswer ask(const char* kind, uint32_t object, const char* op, Args... args) {
  SimArg list[] = {args...};
  SimAnswer answer;
  sim_call(kind, object, op, list, sizeof...(Args), &answer);
  deliver_events_during_call();
  return answer;
}

// Writes an answered text into an out argument, as the SDK's own code would.
inline void put_text(rail::RailString* out, const SimAnswer& answer) {
  if (out != 0 && answer.has_text) out->assign_text(answer.text, answer.text_len);
}

// An object given back keeps its memory while a few hundred more are given
// back: a later call through it still lands here and is reported as misuse
// instead of crashing the test. Then the backend hands its memory back to be
// freed here, on the heap it came from.
inline void give_back(const char* kind, uint32_t number, const char* how) {
  sim_object_released(kind, number, how);
  while (void* expired = sim_object_expired()) ::operator delete(expired);
}

// Every object handed out is numbered by the backend.
template <typename Interface>
class Component : public Interface {
 public:
  explicit Component(const char* kind) : kind_(kind), number_(sim_object_created(kind, this)) {}
  uint64_t GetComponentVersion() override {
    ask(kind_, number_, "GetComponentVersion");
    return 1;
  }
  void Release() override { give_back(kind_, number_, "Release"); }

 protected:
  const char* kind_;
  uint32_t number_;
};

// The services, one each, created on first use.
rail::IRailPlayer* player_service();
rail::IRailUsersHelper* users_service();
rail::IRailFriends* friends_service();
rail::IRailStorageHelper* storage_service();
rail::IRailStatisticHelper* statistic_service();
rail::IRailLeaderboardHelper* leaderboard_service();
rail::IRailAchievementHelper* achievement_service();
rail::IRailUtils* utils_service();

}  // namespace rail_sim

#endif
