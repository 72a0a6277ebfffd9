// The GameMaker runner stand-in: loads Kestrane as the runner loads an
// extension, hands it four recording callbacks (maps as ordered key/value
// lists, events with their type), calls exports by name with doubles and
// texts, and captures the debugger output lines.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

struct MapValue {
  bool is_text = false;
  double number = 0;
  std::string text;
};

struct AsyncEvent {
  std::int32_t type = 0;
  std::vector<std::pair<std::string, MapValue>> entries;

  bool has(const std::string& key) const;
  double number(const std::string& key) const;  // NaN when missing or a text
  std::string text(const std::string& key) const;
  std::vector<std::string> keys() const;
  // One line of JSON, keys in order, e.g. {"id":7,"msgType":1000,"msgValue":3}
  std::string to_json() const;
  void append_json(std::string& out) const;
};


class Runner {
 public:
  Runner() = default;
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  ~Runner();

  // Kestrane next to the executable, or the library that KESTRANE_LIB names.
  static std::string default_library_path();

  // Loads the library and registers the callbacks (set 0); false on failure.
  bool load(const std::string& path = default_library_path());
  // Loads `file` from the executable's folder for good: the SDK stand-in's
  // backend, which the scenario runner delay-loads on Windows, so that a
  // missing one is named with the folder it was looked for in (the system's
  // loader would end the process without a word). False, with the reason
  // on stderr, when it cannot be loaded.
  static bool load_beside_executable(const char* file);
  // Unloads it; false when it stayed loaded (its state would leak into the next load).
  bool unload();
  bool loaded() const { return module_ != nullptr; }
  void* symbol(const char* name) const;

  // RegisterCallbacks with recording set 0 or 1; events go to that set.
  void register_callbacks(int set);

  // Calls an export as the runner does: numbers as doubles, texts as const char*.
  template <class... Args>
  double call(const char* name, Args... args) {
    using Fn = double (*)(decltype(gm_arg(args))...);
    auto fn = reinterpret_cast<Fn>(symbol(name));
    return fn != nullptr ? fn(gm_arg(args)...) : missing_export(name);
  }
  template <class... Args>
  std::string call_text(const char* name, Args... args) {
    using Fn = const char* (*)(decltype(gm_arg(args))...);
    auto fn = reinterpret_cast<Fn>(symbol(name));
    if (fn == nullptr) {
      missing_export(name);
      return "<missing>";
    }
    const char* text = fn(gm_arg(args)...);
    return text != nullptr ? text : "<null>";
  }
  // The raw pointer a text export returned (to check buffer identity).
  template <class... Args>
  const char* call_text_pointer(const char* name, Args... args) {
    using Fn = const char* (*)(decltype(gm_arg(args))...);
    auto fn = reinterpret_cast<Fn>(symbol(name));
    return fn != nullptr ? fn(gm_arg(args)...) : nullptr;
  }

  // Events posted to a callback set since the last take, in order.
  std::vector<AsyncEvent> take_events(int set = 0);
  // Debugger output lines since the last take, each as written (line feed included).
  std::vector<std::string> take_debug_lines();
  // Maps created but never posted, with the number of malformed callback calls.
  std::size_t unposted_maps() const;
  // Forgets every map made so far, as for a library loaded afresh (one that
  // was brought back to its state at load without loading it again).
  void forget_maps();
  // Called inside the host's callback each time an event has been posted,
  // as a host that runs the game's code from there would (null: nothing).
  void set_post_observer(void (*observer)(void* context), void* context);

 private:
  template <class T>
  static auto gm_arg(T value) {
    if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<double>(value);
    } else {
      return static_cast<const char*>(value);
    }
  }
  double missing_export(const char* name);

  void* module_ = nullptr;
  std::string path_;
};

}  // namespace host
