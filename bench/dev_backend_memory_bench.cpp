// Memory over a long game session against the development backend, as a game
// process holds it (tests/support/long_session.h): the working set after
// 100,000 frames, each reading a statistic and a small cloud file, and 250
// saves of 100 KB, against the working set of the same process after a short
// session (100 frames, 3 saves). Not a time: the figure is the memory, read
// once per run, so its spread is that one value.
#include "bench/ratio.h"
#include "host/runner.h"
#include "tests/support/long_session.h"

namespace {

void long_session_memory() {
  host::Runner runner;
  std::string failed = runner.load() ? long_session::start(runner, "dev-bench") : "Kestrane did not load";
  if (failed.empty()) failed = long_session::frames(runner, 100);
  if (failed.empty()) failed = long_session::saves(runner, 3, 100 * 1024);
  const double start = static_cast<double>(long_session::working_set_bytes());
  if (failed.empty()) failed = long_session::frames(runner, 100000);
  if (failed.empty()) failed = long_session::saves(runner, 250, 100 * 1024);
  const double end = static_cast<double>(long_session::working_set_bytes());
  runner.call("railFinalize");
  if (!failed.empty() || start == 0) return bench::fail(failed.empty() ? "the working set cannot be read" : failed.c_str());
  std::printf("%s: working set %.2f MB after the short session, %.2f MB after the long one\n", bench::settings().running,
              start / (1024 * 1024), end / (1024 * 1024));
  bench::print_ratio(bench::settings().running, end / start, end / start, end / start);
}

const bench::Comparison working_set("dev_backend_working_set", bench::timed, long_session_memory);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
