// Stored files of the storage service. Files live in the backend by name;
// each StorageFile object the surface hands out is bound to the name it was
// opened or created with. The stand-in answers from the stored files, and any
// answer a test set for a call overrides those fields (to inject failures,
// partial writes, odd sizes), after which the call's effect follows the
// final answer.
#include <map>
#include <string>
#include <string_view>

#include "sim/backend/backend_state.h"
#include "sim/backend/sim_control.h"

namespace sim {

namespace {

// Names compared by length first, then by their characters.
using namespace std::string_view_literals;

// What the stand-in reports for a file that is not there.
constexpr std::int32_t kNoSuchFile = 1;

struct Storage {
  std::map<std::string, std::string> files;
  std::map<std::uint32_t, std::string> bound;  // StorageFile number -> file name
  std::string read_back;                       // backing store of sim_storage_get
};

Storage& storage() {
  static Storage s;
  return s;
}

std::string text_of(const SimArg* args, std::uint32_t nargs, std::uint32_t i) {
  if (i >= nargs || args[i].data == nullptr) return {};
  // An SDK text: up to its first zero, never past its count.
  std::uint32_t n = 0;
  while (n < args[i].count && args[i].data[n] != '\0') ++n;
  return std::string(args[i].data, n);
}

void overlay(SimAnswer& out, const CallRecord& call) {
  const Answer* a = find_answer(call.kind, call.object, call.op);
  if (a == nullptr) return;
  if (a->result) out.result = *a->result;
  if (a->u32) out.u32 = *a->u32;
  if (a->flag) {
    out.flag = *a->flag;
    out.has_flag = 1;
  }
  if (a->i32) out.i32 = *a->i32;
  if (a->text) {
    state().answer_text = *a->text;
    out.text = state().answer_text.data();
    out.text_len = static_cast<std::uint32_t>(state().answer_text.size());
    out.has_text = 1;
  }
  if (a->null_object) out.null_object = *a->null_object ? 1 : 0;
}

// The surface creates the file object right after this call returns, so it
// gets the next number.
void bind_next_object(const std::string& name) {
  storage().bound[next_object_number()] = name;
}

bool service_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  Storage& st = storage();
  const std::string name = text_of(args, nargs, 0);
  const bool exists = st.files.count(name) != 0;
  if (call.op == "IsFileExist"sv) {
    out.flag = exists ? 1 : 0;
    out.has_flag = 1;
    overlay(out, call);
  } else if (call.op == "OpenFile"sv) {
    out.result = exists ? 0 : kNoSuchFile;
    out.null_object = exists ? 0 : 1;
    overlay(out, call);
    if (!out.null_object) bind_next_object(name);
  } else if (call.op == "CreateFile"sv) {
    overlay(out, call);
    if (out.result == 0 && !out.null_object) st.files[name].clear();
    if (!out.null_object) bind_next_object(name);
  } else if (call.op == "RemoveFile"sv) {
    out.result = exists ? 0 : kNoSuchFile;
    overlay(out, call);
    if (out.result == 0) st.files.erase(name);
  } else {
    return false;
  }
  return true;
}

bool file_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  Storage& st = storage();
  auto binding = st.bound.find(call.object);
  auto file = binding != st.bound.end() ? st.files.find(binding->second) : st.files.end();
  const bool present = file != st.files.end();
  if (call.op == "GetSize"sv) {
    out.i32 = present ? static_cast<std::int32_t>(file->second.size()) : 0;
    overlay(out, call);
  } else if (call.op == "Read"sv) {
    out.result = present ? 0 : kNoSuchFile;
    if (present) {
      state().answer_text = file->second;
      out.text = state().answer_text.data();
      out.text_len = static_cast<std::uint32_t>(state().answer_text.size());
      out.has_text = 1;
    }
    overlay(out, call);
  } else if (call.op == "Write"sv) {
    const std::uint32_t offered = nargs > 0 && args[0].data != nullptr ? args[0].count : 0;
    out.u32 = offered;
    out.result = present ? 0 : kNoSuchFile;
    overlay(out, call);
    if (present && out.result == 0) file->second.append(args[0].data, out.u32 < offered ? out.u32 : offered);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool storage_behaviour(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& answer) {
  if (call.kind == "StorageService"sv) return service_call(call, args, nargs, answer);
  if (call.kind == "StorageFile"sv) return file_call(call, args, nargs, answer);
  return false;
}

void reset_storage_behaviour() {
  storage().files.clear();
  storage().bound.clear();
}

void forget_storage_object(std::uint32_t object) { storage().bound.erase(object); }

}  // namespace sim

using sim::storage;

extern "C" {

void sim_storage_put(const char* name, const char* data, uint32_t length) {
  storage().files[name != nullptr ? name : ""] = std::string(data != nullptr ? data : "", data != nullptr ? length : 0);
}

int32_t sim_storage_get(const char* name, const char** data, uint32_t* length) {
  auto& st = storage();
  auto it = st.files.find(name != nullptr ? name : "");
  if (it == st.files.end()) return 0;
  st.read_back = it->second;
  if (data != nullptr) *data = st.read_back.data();
  if (length != nullptr) *length = static_cast<uint32_t>(st.read_back.size());
  return 1;
}

}  // extern "C"
