// How an export is declared and guarded. Exports are plain cdecl functions
// with undecorated names (the list of exports is core/exports.def); their
// arguments are doubles and zero-terminated texts.
#pragma once

#include <new>

#if defined(_WIN32)
#define KESTRANE_EXPORT extern "C"
#else
#define KESTRANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A text argument from the host; a null pointer reads as "".
inline const char* arg_text(const char* text) { return text != nullptr ? text : ""; }

// Runs an export's body; an exception (allocation failure included) never
// crosses into the host, the export gives `failure` instead.
template <class R, class Body>
R guarded(R failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// Same for listeners: nothing may unwind into the SDK.
template <class Body>
void guarded_void(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}
