// The development backend: railUseDevBackend(profile), called by the game
// before railInitialize (in IDE runs only), makes railInitialize load the
// development SDK KestraneDev.dll from this library's own folder, in place of
// rail_api.dll from the executable's folder. The development SDK models the
// platform from the profile, a text file the game names (docs/dev-backend.md).
//
//   railUseDevBackend  loads KestraneDev.dll (its imports from its own folder)
//                      and configures it: KestraneDevConfigure(profile, error);
//                      from then on every export's call is told to its
//                      KestraneDevExportCalled(name), for the faults it plays
//
// From then on Kestrane uses it exactly as it uses rail_api.dll: the six
// entry points, the services, the events, the recorder. Between sessions
// (after railFinalize) it takes a new profile for the next railInitialize. A
// refusal (no development SDK, a profile that cannot be read or holds a bad
// line, a call during a session, or once railInitialize loaded rail_api.dll)
// logs one line naming the file, the line and the problem, and leaves
// Kestrane as it was.
#include <cstdint>
#include <string>

#include "core/core_state.h"
#include "core/export.h"
#include "core/platform/platform.h"
#include "core/rail_log.h"
#include "core/scenario_text.h"

KESTRANE_EXPORT double railUseDevBackend(const char* profile);

namespace {

const wchar_t kDevSdkName[] = L"KestraneDev.dll";
const char kConfigureEntry[] = "KestraneDevConfigure";
const char kExportCalledEntry[] = "KestraneDevExportCalled";
// 1 when the profile was taken; 0 with "FILE:LINE: problem" in `error`.
using DevConfigureFn = std::int32_t (*)(const char* profile, char* error, std::uint32_t error_size);
using DevExportCalledFn = void (*)(const char* name);

bool refuse(const std::string& why) {
  rail_log(kRailLogLevel, "[dev_backend] railUseDevBackend refused: %s", scenario_text::printable(why).c_str());
  return false;
}

// Relative profiles are found next to this library: in an IDE run, the
// temporary folder that also holds the game's Included Files.
std::string profile_path(const std::string& profile, const std::wstring& folder) {
  if (!profile.empty() && platform::is_absolute_path(platform::path_from_utf8(profile))) return profile;
  return platform::path_to_utf8(folder + platform::path_separator()) + profile;
}

bool use_dev_backend(const std::string& profile) {
  // The SDK library is loaded once and for good: no other can take its place.
  if (g_core.raildll_inst != nullptr && g_core.raildll_inst != g_core.dev_sdk) {
    return refuse(profile +
                  ": rail_api.dll is loaded already (railInitialize loaded it) and stays until the game ends: call "
                  "railUseDevBackend before railInitialize");
  }
  // The development SDK takes a new profile between sessions only.
  if (g_core.rail_initialized) {
    return refuse(profile + ": called during a session: call it before railInitialize, or after railFinalize");
  }
  std::wstring folder;
  if (!platform::module_folder(reinterpret_cast<const void*>(&railUseDevBackend), folder)) {
    return refuse(profile + ": the folder of Kestrane cannot be found");
  }
  const std::wstring sdk_path = folder + platform::path_separator() + kDevSdkName;
  const std::string sdk_name = platform::path_to_utf8(sdk_path);
  // A second profile goes to the development SDK loaded for the first.
  const bool loaded_now = g_core.dev_sdk == nullptr;
  platform::ModuleHandle sdk = loaded_now ? platform::load_library_with_dependencies(sdk_path) : g_core.dev_sdk;
  if (sdk == nullptr) {
    return refuse(sdk_name + ": the development SDK cannot be loaded (" + platform::library_error() + ")");
  }
  const auto forget = [&] {
    if (loaded_now) platform::unload_library(sdk);
  };
  auto configure = reinterpret_cast<DevConfigureFn>(platform::find_symbol(sdk, kConfigureEntry));
  if (configure == nullptr) {
    forget();
    return refuse(sdk_name + ": not a development SDK (it has no " + kConfigureEntry + ")");
  }
  char error[2048] = {};
  const std::string path = profile_path(profile, folder);
  if (configure(path.c_str(), error, sizeof error) == 0) {
    error[sizeof error - 1] = '\0';
    forget();
    return refuse(error[0] != '\0' ? error : path + ": refused");
  }
  g_core.dev_sdk = sdk;
  g_core.dev_export_called = reinterpret_cast<DevExportCalledFn>(platform::find_symbol(sdk, kExportCalledEntry));
  return true;
}

}  // namespace

KESTRANE_EXPORT double railUseDevBackend(const char* profile) {
  return ExportCall("railUseDevBackend", profile)
      .number([&] { return use_dev_backend(arg_text(profile)) ? 1.0 : 0.0; }, 0.0);
}
