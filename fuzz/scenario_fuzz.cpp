// Fuzz target: one input is the text of a scenario or a recorded session,
// as a developer's kestrane_scenario --check --strict reads it (a recording
// comes from a player's machine: untrusted input), played against a
// Kestrane as freshly loaded (fuzz/fresh_library.h) and a fresh SDK stand-in.
// Findings: a crash or sanitizer report, a hang (libFuzzer's -timeout), and
// misuse of the SDK that the stand-in notices. Differences and bad lines are
// what such a text is for, not findings.
//
// Lines that would reach outside the process are left out, as comments: the
// development backend (railUseDevBackend reads a profile and writes state
// files; the `model` directives set it up) and `wait` (real time passing).
// An `entries count` is cut to 1,000: a recording may say the SDK holds two
// billion entries, and Kestrane then asks for each of them in turn.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fresh_library.h"
#include "fuzz/session.h"
#include "host/scenario/player.h"
#include "sim/backend/sim_control.h"

void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

namespace {

FreshLibrary* g_library = nullptr;

bool starts_with(std::string_view s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The step of a line without its leading blanks and "nested N " prefixes.
std::string_view step_of(std::string_view line) {
  while (true) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first);
    if (!starts_with(line, "nested")) return line;
    const std::size_t rest = line.find_first_of(" \t", 6);
    if (rest == std::string_view::npos) return line;
    const std::size_t number_end = line.find_first_of(" \t", line.find_first_not_of(" \t", rest));
    if (number_end == std::string_view::npos) return line;
    line.remove_prefix(number_end);
  }
}

// The text with the lines left out or cut as said above.
std::string confined(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view step = step_of(line);
    if (starts_with(step, "model") || starts_with(step, "wait") ||
        line.find("railUseDevBackend") != std::string_view::npos) {
      out += "# (left out)\n";
      continue;
    }
    const std::size_t last = line.find_last_of(" \t");
    if (starts_with(step, "entries count") && last != std::string_view::npos &&
        std::strtoll(std::string(line.substr(last + 1)).c_str(), nullptr, 10) > 1000) {
      out.append(line.substr(0, last + 1)).append("1000\n");
      continue;
    }
    out.append(line).append("\n");
  }
  return out;
}

void check_sdk_saw_no_misuse() {
  if (sim_error_count() == 0) return;
  std::string all;
  for (std::uint32_t i = 0; i < sim_error_count(); ++i) all += std::string("\n  ") + sim_error_text(i);
  finding("the SDK stand-in saw misuse:" + all);
}

// The stand-in as at the start, its objects numbered from 1 again, as a
// recording numbers them.
void start_afresh() {
  sim_reset();
  if (sim_reclaim_objects() == 0) finding("objects still live after a reset");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("KESTRANE_RECORD");
  g_library = new FreshLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  start_afresh();
  std::istringstream in(confined(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::ostream quiet(nullptr);
  scenario::Player player(g_library->runner(), quiet, quiet);
  player.set_check(true);
  player.set_strict(true);
  player.play(in, "input", true);
  // Whatever the text left open, a game's end closes.
  g_library->runner().call("railFinalize");
  check_sdk_saw_no_misuse();
  g_library->reset();
  start_afresh();
  return 0;
}
