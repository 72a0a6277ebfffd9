// The runner stand-in on Windows: OutputDebugStringA raises
// DBG_PRINTEXCEPTION_C (under Wine too), which a vectored exception handler
// sees before any debugger would.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host/host_os.h"

namespace host {

namespace {

LONG CALLBACK debug_output_handler(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    if (text != nullptr) capture_debug_line(text, strnlen(text, length));
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void install_debug_capture() {
  static void* handler = AddVectoredExceptionHandler(1, debug_output_handler);
  (void)handler;
}

void binary_standard_streams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void set_environment(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

}  // namespace host
