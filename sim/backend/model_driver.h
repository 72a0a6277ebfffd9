// A platform model driven as Kestrane and the SDK-shaped surface drive it,
// without either: each export's call told, each SDK operation answered, the
// objects it makes numbered, the answers that fall due taken. For the
// model's own fuzz target and benchmarks, which hold models of their own.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

#include "sim/backend/model.h"

namespace sim {

inline SimArg text_value(const std::string& text) {
  SimArg a{};
  a.kind = SIM_ARG_TEXT;
  a.data = text.c_str();
  a.count = static_cast<std::uint32_t>(text.size() + 1);
  a.capacity = a.count;
  return a;
}
inline SimArg bytes_value(const std::string& bytes) {
  SimArg a{};
  a.kind = SIM_ARG_BYTES;
  a.data = bytes.data();
  a.count = static_cast<std::uint32_t>(bytes.size());
  return a;
}
inline SimArg id_value(std::uint64_t v) {
  SimArg a{};
  a.kind = SIM_ARG_ID;
  a.u64 = v;
  return a;
}
inline SimArg u32_value(std::uint32_t v) {
  SimArg a{};
  a.kind = SIM_ARG_U32;
  a.u32 = v;
  return a;
}
inline SimArg i32_value(std::int32_t v) {
  SimArg a{};
  a.kind = SIM_ARG_I32;
  a.i32 = v;
  return a;
}
inline SimArg f64_value(double v) {
  SimArg a{};
  a.kind = SIM_ARG_F64;
  a.f64 = v;
  return a;
}

class ModelDriver {
 public:
  explicit ModelDriver(Model& model) : model_(model) {}

  // An export of Kestrane's is called.
  void export_called(const char* name) { model_.export_called(name); }
  // One SDK operation of an object (0: a service; kind "": an entry point).
  SimAnswer call(const char* kind, std::uint32_t object, const char* op, std::initializer_list<SimArg> args = {}) {
    record_.kind = kind;
    record_.object = object;
    record_.op = op;
    SimAnswer out{};
    model_.answer(record_, args.begin(), static_cast<std::uint32_t>(args.size()), out);
    return out;
  }
  // One that makes an object, as the surface does unless it answered null:
  // the object's number, or 0.
  std::uint32_t make(const char* kind, std::uint32_t object, const char* op, std::initializer_list<SimArg> args = {}) {
    if (call(kind, object, op, args).null_object != 0) return 0;
    model_.object_created(++objects_);
    return objects_;
  }
  void release(std::uint32_t object) { model_.object_released(object); }
  // RailFireEvents: the answers due by now.
  std::deque<QueuedEvent>& fire() {
    due_.clear();
    model_.deliver_due(due_);
    return due_;
  }

 private:
  Model& model_;
  CallRecord record_;
  std::uint32_t objects_ = 0;
  std::deque<QueuedEvent> due_;
};

}  // namespace sim
