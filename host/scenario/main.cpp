// kestrane_scenario: plays a scenario file against Kestrane and the SDK
// stand-in and prints what happens. See docs/scenarios.md.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "host/host_os.h"
#include "host/runner.h"
#include "host/scenario/player.h"
#include "sim/backend/sim_control.h"

namespace {

// On standard output for --help (status 0), else on the error output (2).
int usage(std::ostream& out, int status) {
  out << "usage: kestrane_scenario [--check] [--strict] [--keep-going] [--library PATH] FILE\n"
         "  plays FILE (- for standard input) one step a line; stops at the first bad line\n"
         "  unless --keep-going. --check: FILE is a recorded session; each export's result\n"
         "  and each posted event and log line is compared with what the file says.\n"
         "  --strict: a recording cut short or not replayable, and a refused\n"
         "  railUseDevBackend, fail the run (exit status 1).\n"
         "  Exit status: 0 all lines good (and, with --check, no difference), 1 bad lines\n"
         "  or differences, 2 cannot start.\n";
  return status;
}

// After the runner has said which file it could not load, and where.
int cannot_start() {
  std::cerr << "kestrane_scenario: cannot start: it needs " KESTRANE_FILE_NAME ", rail_api.dll and " KESTRANE_SIM_FILE_NAME
               " in its own folder (KestraneDev.dll too for railUseDevBackend), as the release's tools folder has them\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  host::binary_standard_streams();
  bool keep_going = false;
  bool check = false;
  bool strict = false;
  std::string library = host::Runner::default_library_path();
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      return usage(std::cout, 0);
    } else if (std::strcmp(argv[i], "--keep-going") == 0) {
      keep_going = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--strict") == 0) {
      strict = true;
    } else if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
      library = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return usage(std::cerr, 2);
    } else if (file.empty()) {
      file = argv[i];
    } else {
      return usage(std::cerr, 2);
    }
  }
  if (file.empty()) return usage(std::cerr, 2);

  std::ifstream in_file;
  if (file != "-") {
    in_file.open(file, std::ios::binary);
    if (!in_file) {
      std::cerr << "kestrane_scenario: cannot open " << file << "\n";
      return 2;
    }
  }
  std::istream& in = file == "-" ? std::cin : in_file;

  // The stand-in's backend first: the directives call it from the first line.
  if (!host::Runner::load_beside_executable(KESTRANE_SIM_FILE_NAME)) return cannot_start();
  sim_reset();
  sim_log_calls(0);  // a plain run reads it nowhere (a check turns it on and empties it step by step)
  host::Runner runner;
  if (!runner.load(library)) return cannot_start();
  scenario::Player player(runner, std::cout, std::cerr);
  player.set_check(check);
  player.set_strict(strict);
  const int bad = player.play(in, file, keep_going);
  std::cout.flush();
  runner.unload();
  return bad == 0 && player.failures() == 0 ? 0 : 1;
}
