// How an export is declared and guarded. Exports are plain cdecl functions
// with undecorated names (the list of exports is core/exports.def); their
// arguments are doubles and zero-terminated texts.
//
// No exception (an allocation failure among them) crosses into the host. An
// export that catches one answers its not-ready answer, the one it gives
// before its set-up: -1 for a number, "" (from its own result buffer) for a
// text, and 0 (nothing) for an export that returns no value. railInitialize,
// which has no not-ready state, answers its failure -2 instead.
#pragma once

#include <tuple>
#include <utility>

#include "core/core_state.h"
#include "core/record_hooks.h"
#include "core/result_buffer.h"

#if defined(_WIN32)
#define KESTRANE_EXPORT extern "C"
#else
#define KESTRANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The common number result of an export whose precondition is missing.
constexpr double kNotReady = -1;
// The result of an export given a name that was never loaded (a leaderboard,
// another player's id text).
constexpr double kUnknownName = -2;

// A text argument from the host; a null pointer reads as "".
inline const char* arg_text(const char* text) { return text != nullptr ? text : ""; }

template <class Body>
double number_export(Body&& body, double not_ready = kNotReady) noexcept {
  try {
    return body();
  } catch (...) {
    return not_ready;
  }
}

template <class Body>
const char* text_export(ResultBuffer& buffer, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return buffer.clear();
  }
}

// The host pops a double off the x87 stack after every export, so one that
// returns nothing still returns 0.
template <class Body>
double void_export(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
  return 0;
}

// One call of an export, with its name and arguments as the game passed them
// (texts and numbers), so that the session recorder can write it down:
//
//   return ExportCall("railSetStatValue", name, value).number([&] { ... });
//
// While nothing is recorded that costs one test of the recorder's hooks. The
// recorded path is a call out of line that gets the name, the arguments and
// the body (a closure of references, copied) as its own arguments: nothing
// of this object is made in memory on the path with nothing recorded.
template <class... Args>
class ExportCall {
 public:
  explicit ExportCall(const char* name, Args... args) : name_(name), args_(args...) {}

  template <class Body>
  double number(Body&& body, double not_ready = kNotReady) noexcept {
    tell_dev_backend();
    const RecordHooks* hooks = record_hooks();
    if (hooks == nullptr) return number_export(body, not_ready);
    return std::apply([&](Args... args) { return recorded_number(*hooks, name_, body, not_ready, args...); }, args_);
  }
  template <class Body>
  const char* text(ResultBuffer& buffer, Body&& body) noexcept {
    tell_dev_backend();
    const RecordHooks* hooks = record_hooks();
    if (hooks == nullptr) return text_export(buffer, body);
    return std::apply([&](Args... args) { return recorded_text(*hooks, name_, buffer, body, args...); }, args_);
  }
  template <class Body>
  double none(Body&& body) noexcept {
    tell_dev_backend();
    const RecordHooks* hooks = record_hooks();
    if (hooks == nullptr) return void_export(body);
    return std::apply([&](Args... args) { return recorded_none(*hooks, name_, body, args...); }, args_);
  }

 private:
  // The development backend counts the calls of each export, also those
  // that never reach it.
  void tell_dev_backend() const noexcept {
    if (g_core.dev_export_called != nullptr) g_core.dev_export_called(name_);
  }

  template <class Body>
  [[gnu::noinline]] static double recorded_number(const RecordHooks& hooks, const char* name, Body body,
                                                  double not_ready, Args... args) noexcept {
    hooks.call_began();
    const double result = number_export(body, not_ready);
    record(hooks, name, result, args...);
    return result;
  }
  template <class Body>
  [[gnu::noinline]] static const char* recorded_text(const RecordHooks& hooks, const char* name, ResultBuffer& buffer,
                                                     Body body, Args... args) noexcept {
    hooks.call_began();
    const char* result = text_export(buffer, body);
    record(hooks, name, result, args...);
    return result;
  }
  template <class Body>
  [[gnu::noinline]] static double recorded_none(const RecordHooks& hooks, const char* name, Body body,
                                                Args... args) noexcept {
    hooks.call_began();
    const double result = void_export(body);
    record(hooks, name, result, args...);
    return result;
  }

  template <class Result>
  static void record(const RecordHooks& hooks, const char* name, Result result, Args... args) noexcept {
    const RecordArg list[] = {RecordArg(args)..., RecordArg(result)};
    hooks.call_ended(name, list, sizeof...(args), list[sizeof...(args)]);
  }

  const char* name_;
  std::tuple<Args...> args_;
};
