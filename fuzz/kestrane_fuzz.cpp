// Fuzz target: one input is one game session (fuzz/session.h), played
// against a Kestrane as freshly loaded (fuzz/fresh_library.h), with the session
// recorder on. Findings: a crash or sanitizer report, misuse the SDK
// stand-in or the host callbacks notice, any SDK object or text Kestrane
// still holds after a railFinalize, and a break of the property "every
// session, recorded, replays with no difference": the recording, played by
// the scenario runner's check mode, strict, against another fresh Kestrane
// and a fresh stand-in, must play every line, end with its end line, and
// match every result, posted event and log line, and every SDK call with
// what Kestrane passed to it.
//
// What a recording leaves out by design, and why the property still holds
// for every session the inputs make:
//   - calls before the first railInitialize are not recorded (the recorder
//     starts there): the sessions make them, so they must leave nothing
//     behind that a later step shows;
//   - RegisterCallbacks is the runner's own call, never recorded: the
//     sessions only ever hand over four working callbacks, as the replay's
//     runner does, so a session that posts nothing for want of callbacks,
//     which its replay could not repeat, never arises.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fresh_library.h"
#include "fuzz/session.h"
#include "host/scenario/player.h"
#include "sim/backend/sim_control.h"

namespace {

FreshLibrary* g_library = nullptr;
std::string g_recording_dir;
std::string g_recording_path;
// "KESTRANE_RECORD=PATH", in the environment for the whole run and emptied
// (the recorder then stays off) by a zero after the "=": turning recording
// on and off allocates nothing.
std::vector<char> g_record_variable;
std::size_t g_record_value = 0;

void record_sessions(bool on) { g_record_variable[g_record_value] = on ? g_recording_path[0] : '\0'; }

// Whether the process still holds the recording file open.
bool recording_held_open() {
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return false;
  bool held = false;
  while (const dirent* entry = readdir(fds)) {
    char target[4096];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == g_recording_path) held = true;
  }
  closedir(fds);
  return held;
}

// The stand-in as at the start: no answers, events, objects or maps, and
// objects numbered from 1 again, as a recording numbers them.
void start_afresh() {
  sim_reset();
  sim_log_calls(0);  // a session calls the SDK thousands of times
  if (sim_reclaim_objects() == 0) finding("objects still live after a reset");
}

// The whole file, read in one piece into a text of its size.
bool read_recording(std::string& recording) {
  const int fd = open(g_recording_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool whole = fstat(fd, &st) == 0;
  recording.resize(whole ? static_cast<std::size_t>(st.st_size) : 0);
  for (std::size_t got = 0; whole && got < recording.size();) {
    const ssize_t n = read(fd, &recording[got], recording.size() - got);
    if (n <= 0) whole = false;
    got += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  close(fd);
  if (!whole) finding("the recording cannot be read back");
  return true;
}

// Reads a text in place, as a stream (std::istringstream would copy it).
class TextBuf : public std::streambuf {
 public:
  explicit TextBuf(std::string& text) {
    char* begin = text.empty() ? nullptr : &text[0];
    setg(begin, begin, begin + text.size());
  }
};

// Plays the recording in check mode against Kestrane as freshly loaded
// and a fresh stand-in; a difference or a line that does not play is a
// finding.
void check_replay(std::string& recording) {
  start_afresh();
  std::ostream quiet(nullptr);
  std::ostringstream differences;
  scenario::Player player(g_library->runner(), quiet, differences);
  player.set_check(true);
  // Whole, unless it stopped at its size limit, which says so.
  player.set_strict(recording.find("\n# the recording stops here: ") == std::string::npos);
  TextBuf text(recording);
  std::istream in(&text);
  const int bad = player.play(in, "recording", false);
  // A recording cut short at its size limit ends before its session did.
  g_library->runner().call("railFinalize");
  if (bad == 0 && player.failures() == 0) return;
  constexpr std::size_t kShown = std::size_t{1} << 20;
  finding("the recording replays with differences:\n" + differences.str() + "--- the recording" +
          (recording.size() > kShown ? " (its first MB)" : "") + ":\n" + recording.substr(0, kShown));
}

void remove_recording_dir() {
  std::remove(g_recording_path.c_str());
  rmdir(g_recording_dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kestrane_fuzz.XXXXXX";
  if (mkdtemp(&dir[0]) == nullptr) {
    std::perror("kestrane_fuzz: mkdtemp");
    std::exit(1);
  }
  g_recording_dir = dir;
  g_recording_path = dir + "/session.scn";
  std::atexit(remove_recording_dir);
  const std::string variable = "KESTRANE_RECORD=" + g_recording_path;
  g_record_variable.assign(variable.begin(), variable.end());
  g_record_variable.push_back('\0');
  g_record_value = variable.find('=') + 1;
  record_sessions(false);
  putenv(g_record_variable.data());
  g_library = new FreshLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The session is the first use of the Kestrane loaded now.
  start_afresh();
  record_sessions(true);
  const SessionSteps session = play_session(data, size, g_library->symbols());
  record_sessions(false);
  g_library->reset();
  if (recording_held_open()) finding("Kestrane, reset as at load, still holds the recording open");

  std::string recording;
  const bool recorded = read_recording(recording);
  std::remove(g_recording_path.c_str());
  if (recorded != session.initialized) {
    finding(session.initialized ? "the session was not recorded" : "a session without railInitialize was recorded");
  }
  if (!recorded) return 0;
  check_replay(recording);
  // The next input starts as this one did; what the replay left in the
  // stand-in goes now, with the input that made it, so that each input frees
  // all it allocates (libFuzzer looks for a leak after any that does not).
  g_library->reset();
  start_afresh();
  return 0;
}
