// The runner stand-in natively: the core's platform layer writes debugger
// output through an `OutputDebugStringA` of the host program when there is
// one, as a debugger sees the function on Windows. It is defined here, in
// the host's own code, never in the library: the core would find its own.
#include <cstdlib>
#include <cstring>

#include "host/host_os.h"

// Reached through dlsym: needs the program's symbols exported (ENABLE_EXPORTS).
extern "C" __attribute__((visibility("default"))) void OutputDebugStringA(const char* text) {
  if (text != nullptr) host::capture_debug_line(text, std::strlen(text));
}

namespace host {

// OutputDebugStringA above is there from the start.
void install_debug_capture() {}

// Standard streams are bytes already.
void binary_standard_streams() {}

void set_environment(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace host
