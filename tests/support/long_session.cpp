/*
 * Plays a game session through the exports alone and reports trouble as a text, where an empty one
 * means success. start must come first: it writes the profile, whose values the frames then
 * expect, and takes the first events out of the runner, so that frames can demand that none are
 * posted. The working set is measured apart from the session, by the system's own means.
 */
#include "tests/support/long_session.h"

#include <fstream>

#include "core/platform/platform.h"

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <unistd.h>

#include <cstdio>
#endif

namespace long_session {

namespace {

// No latency: each answer comes with the next fire. A fresh state at every
// start, so a test's saves never meet an earlier run's.
const char kProfile[] =
    "[backend]\nlatency = 0\nstate = fresh\nstate_folder = long-session-state\n"
    "[player]\nid = 42\n[stat kills]\nvalue = 12\n[file settings.dat]\ncontent = volume=7\n";

std::string events_of(host::Runner& runner) {
  std::string out;
  for (const host::AsyncEvent& e : runner.take_events()) out += e.to_json();
  return out;
}

}  // namespace

std::string start(host::Runner& runner, const std::string& folder) {
  // Written where railUseDevBackend looks for a relative profile, next to
  // Kestrane, whatever the working folder.
  const std::string library = host::Runner::default_library_path();
  // For "/opt/k/lib.so" this gives "/opt/k/" plus the folder. Without a separator, npos + 1 wraps
  // to 0 and the folder stays relative.
  const std::string beside = library.substr(0, library.find_last_of("/\\") + 1) + folder;
  platform::create_folders(platform::path_from_utf8(beside));
  const std::string profile = folder + "/long-session.ini";
  const std::string written = beside + "/long-session.ini";
  // The temporary stream closes at the end of this condition, so the profile is on disk before
  // railUseDevBackend reads it.
  if (!(std::ofstream(written, std::ios::binary) << kProfile)) return "cannot write " + written;
  if (runner.call("railUseDevBackend", profile.c_str()) != 1.0) return "railUseDevBackend refused " + profile;
  if (runner.call("railInitialize", "2000123", 7) != 1.0) return "railInitialize failed";
  runner.call("railInitStats");
  runner.call("railInitStorage");
  // With a latency of 0, this one fire brings the answers to both set-ups.
  runner.call("railFireEvents");
  const std::string loaded = events_of(runner);
  const std::string expected =
      "{\"id\":7,\"msgType\":3001,\"msgValue\":1,\"userId\":\"\"}{\"id\":7,\"msgType\":3003,\"msgValue\":1}";
  return loaded == expected ? "" : "the set-ups answered " + loaded;
}

std::string frames(host::Runner& runner, int count) {
  for (int i = 0; i < count; ++i) {
    if (runner.call("railGetStatValue", "kills") != 12.0) return "frame " + std::to_string(i) + ": kills is not 12";
    if (runner.call_text("railStorageRead", "settings.dat") != "volume=7") {
      return "frame " + std::to_string(i) + ": settings.dat does not read back";
    }
    runner.call("railFireEvents");
  }
  // Events are taken once, after the last frame, so a failure here does not tell which frame
  // posted them.
  const std::string posted = events_of(runner);
  return posted.empty() ? "" : "the frames posted " + posted;
}

std::string saves(host::Runner& runner, int count, std::size_t bytes) {
  std::string content(bytes, ' ');
  for (int i = 0; i < count; ++i) {
    // Each save differs from the last, as a game's do.
    for (std::size_t k = 0; k < bytes; ++k) content[k] = static_cast<char>('a' + (k + i) % 26);
    if (runner.call("railStorageWrite", "save.dat", content.c_str(), static_cast<double>(bytes)) !=
        static_cast<double>(bytes)) {
      return "save " + std::to_string(i) + " was not written whole";
    }
  }
  if (runner.call_text("railStorageRead", "save.dat") != content) return "the last save does not read back";
  return "";
}

std::size_t working_set_bytes() {
#if defined(_WIN32)
  PROCESS_MEMORY_COUNTERS counters{};
  // The structure's size must be set before the call.
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
#else
  // The resident set: the second figure of /proc/self/statm, in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  // Both figures must be read, or resident would still be 0 without having been measured.
  const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
  std::fclose(statm);
  // For example, 2500 pages of 4096 bytes are 10240000 bytes.
  return read ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#endif
}

}  // namespace long_session
