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

int usage() {
  std::cerr << "usage: kestrane_scenario [--check] [--strict] [--keep-going] [--library PATH] FILE\n"
               "  plays FILE (- for standard input) one step a line; stops at the first bad line\n"
               "  unless --keep-going. --check: FILE is a recorded session; each export's result\n"
               "  and each posted event and log line is compared with what the file says.\n"
               "  --strict: a recording cut short or not replayable, and a refused\n"
               "  railUseDevBackend, fail the run (exit status 1).\n"
               "  Exit status: 0 all lines good (and, with --check, no difference), 1 bad lines\n"
               "  or differences, 2 cannot start.\n";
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
    if (std::strcmp(argv[i], "--keep-going") == 0) {
      keep_going = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--strict") == 0) {
      strict = true;
    } else if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
      library = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return usage();
    } else if (file.empty()) {
      file = argv[i];
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();

  std::ifstream in_file;
  if (file != "-") {
    in_file.open(file, std::ios::binary);
    if (!in_file) {
      std::cerr << "kestrane_scenario: cannot open " << file << "\n";
      return 2;
    }
  }
  std::istream& in = file == "-" ? std::cin : in_file;

  sim_reset();
  host::Runner runner;
  if (!runner.load(library)) {
    std::cerr << "kestrane_scenario: cannot load " << library << "\n";
    return 2;
  }
  scenario::Player player(runner, std::cout, std::cerr);
  player.set_check(check);
  player.set_strict(strict);
  const int bad = player.play(in, file, keep_going);
  std::cout.flush();
  runner.unload();
  return bad == 0 && player.failures() == 0 ? 0 : 1;
}
