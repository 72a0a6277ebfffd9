// What recording a session and replaying it cost, on a game session of a
// few SDK calls a step (game_session below), against the stand-in with its
// call log off:
//   - a session played with the recorder on, against the same with it off;
//   - one session of 100,000 steps recorded, against ten of 10,000: the
//     recording's cost a step does not grow with the session;
//   - its recording replayed with --check (the player in check mode, its
//     output to /dev/null as in a CI job), against the floor: reading the
//     file and splitting it into lines;
//   - the most memory a replay of kestrane_scenario --check holds (its peak
//     resident size, as GNU time reports it) at 10,000, 100,000 and 650,000
//     steps: the longer replays over the shortest, exact figures.
// The recorder's and the replay's cost a step are counted in instructions,
// the recording's linearity timed (bench/ratio.h).
// In a build with sanitizers (the suites run each benchmark for a moment)
// the sessions are a hundredth as long.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "host/runner.h"
#include "host/scenario/player.h"
#include "sim/backend/sim_control.h"

extern char** environ;

namespace {

#if defined(KESTRANE_BENCH_SHORT)
constexpr std::size_t kScale = 100;
#else
constexpr std::size_t kScale = 1;
#endif
constexpr std::size_t kSteps = 10000 / kScale;

// A game that opens everything once, then plays rounds of 13 steps: a
// statistic set and read, an achievement, a score uploaded and the board
// downloaded and read, a save written and read back, a chat line filtered,
// the player's id; each fire delivers what the round asked for.
std::string game_session(std::size_t steps) {
  std::string s =
      "answer flag RailInitialize 1\n"
      "answer u64 PlayerService.GetRailID 76561198000000042\n"
      "railInitialize(\"2000123\", 7)\nrailInitAcheivements()\nrailInitStats()\nrailInitLeaderboards()\n"
      "railInitStorage()\nrailLoadLeaderboard(\"Scores\")\nevent 2201 flag=1 name=\"Scores\"\nfire\n"
      "leaderboard entry \"Scores\" 76561198000000042 1234.5 1 \"fast\"\n"
      "leaderboard entry \"Scores\" 76561198000000007 99 2 \"\"\n";
  for (std::size_t done = 8, round = 1; done < steps; done += 13, ++round) {
    const std::string n = std::to_string(round);
    s += "railSetStatValue(\"kills\", " + n + ")\nrailGetStatValue(\"kills\")\nrailMarkAchieved(\"FIRST\")\n" +
         "railSetLeaderboardEntryBest(\"Scores\", " + n + ".5, \"x" + n + "\")\nevent 2203 result=0\nfire\n" +
         "railLoadLeaderboardRange(\"Scores\", 1, 10, 0)\nevent 2202 tag=\"Scores\"\nfire\n" +
         "railGetLeaderboardData(\"Scores\")\nrailStorageWrite(\"save\", \"level=" + n + "\", 8)\n" +
         "railStorageRead(\"save\")\nrailFilterBadWords(\"hello\")\nfire\nrailGetPlayerId()\n";
  }
  return s + "railFinalize()\n";
}

std::string folder_of_program() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.rfind('/'));
}

std::string temp_file(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kestrane_recording_bench_" +
         std::to_string(getpid()) + "_" + name;
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Kestrane loaded afresh for each session: the recorder starts only at the
// first railInitialize of a library's life.
host::Runner& runner() {
  static host::Runner r;
  return r;
}

// Plays `session` against Kestrane as freshly loaded and a fresh stand-in,
// recording it to `record_to` unless null (check: replaying a recording);
// false when a line was bad or the replay differed.
bool play(const std::string& session, const char* record_to, bool check) {
  runner().unload();
  sim_reset();
  sim_reclaim_objects();  // numbered from 1 again, as a recording numbers them
  sim_log_calls(0);
  if (record_to != nullptr) {
    std::remove(record_to);
    setenv("KESTRANE_RECORD", record_to, 1);
  } else {
    unsetenv("KESTRANE_RECORD");
  }
  if (!runner().load(host::Runner::default_library_path())) return false;
  std::ofstream nowhere("/dev/null");
  std::ostringstream err;
  scenario::Player player(runner(), nowhere, err);
  player.set_check(check);
  std::istringstream in(session);
  const bool good = player.play(in, "session", false) == 0 && player.failures() == 0;
  unsetenv("KESTRANE_RECORD");
  if (!good) std::fprintf(stderr, "%s", err.str().c_str());
  return good;
}

// A session played with the recorder on or off; false when it failed.
bool session(const std::string& text, const std::string& file, bool recording) {
  return play(text, recording ? file.c_str() : nullptr, false) || (bench::fail("the session failed"), false);
}

void recording_on() {
  const std::string text = game_session(kSteps);
  const std::string file = temp_file("session.scn");
  bench::compare([&] { session(text, file, true); }, [&] { session(text, file, false); });
  std::remove(file.c_str());
}

// One long session against as many steps in short ones.
void recording_linear() {
  const std::string one_long = game_session(10 * kSteps);
  const std::string ten_short = game_session(kSteps);
  const std::string file = temp_file("record.scn");
  bench::compare([&] { session(one_long, file, true); },
                 [&] {
                   for (int i = 0; i < 10; ++i) session(ten_short, file, true);
                 });
  std::remove(file.c_str());
}

// The session's recording, made once.
const std::string& recording() {
  static const std::string text = [] {
    const std::string file = temp_file("replayed.scn");
    std::string made;
    if (play(game_session(kSteps), file.c_str(), false)) made = read_file(file);
    std::remove(file.c_str());
    return made;
  }();
  return text;
}

// Replayed with --check, against the least a replay does: the file read and
// split into its lines.
void replay_per_step() {
  if (recording().empty()) return bench::fail("nothing was recorded");
  const std::string file = temp_file("read.scn");
  write_file(file, recording());
  bench::compare(
      [&] {
        if (!play(recording(), nullptr, true)) bench::fail("the replay differed");
      },
      [&] {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
      });
  std::remove(file.c_str());
}

// Runs kestrane_scenario with `args`; its peak resident size in KiB, or -1.
// The peak is GNU time's: the kernel starts a program's own peak at that of
// the process it replaced when it was started, so kestrane_scenario spawned
// from this program would show this program's peak (which grows with the
// sessions it built) wherever that is higher. time forks a small copy of
// itself first, whose peak is well under a replay's.
long peak_kib_of(const std::vector<std::string>& args, const char* record_to) {
  const std::string program = folder_of_program() + "/kestrane_scenario";
  const std::string peak_file = temp_file("peak.txt");
  std::vector<std::string> command{"/usr/bin/time", "-f", "%M", "-o", peak_file, program};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (record_to != nullptr) {
    setenv("KESTRANE_RECORD", record_to, 1);
  } else {
    unsetenv("KESTRANE_RECORD");
  }
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  unsetenv("KESTRANE_RECORD");
  if (spawned != 0) return -1;
  int status = 0;
  const bool ran = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const long peak = std::strtol(read_file(peak_file).c_str(), nullptr, 10);
  std::remove(peak_file.c_str());
  return ran && peak > 0 ? peak : -1;
}

// The peak of a replay at each length, and each over the shortest's. A
// process's peak moves by a few per cent from one run to the next, so each
// recording is replayed five times: the median peak, the lowest and the
// highest for the spread.
void replay_memory() {
  if (access("/usr/bin/time", X_OK) != 0) return bench::fail("no /usr/bin/time (GNU time, which scripts/setup installs)");
  constexpr int kReplays = 5;
  std::vector<std::array<long, kReplays>> peaks;  // each length's, sorted
  const std::size_t lengths[] = {10000 / kScale, 100000 / kScale, 650000 / kScale};
  for (const std::size_t steps : lengths) {
    const std::string session = temp_file("memory_session.scn");
    const std::string recorded = temp_file("memory_recording.scn");
    write_file(session, game_session(steps));
    std::remove(recorded.c_str());
    std::array<long, kReplays> peak{};
    peak.fill(-1);
    if (peak_kib_of({session}, recorded.c_str()) >= 0) {
      for (long& p : peak) p = peak_kib_of({"--check", recorded}, nullptr);
    }
    std::remove(session.c_str());
    std::remove(recorded.c_str());
    std::sort(peak.begin(), peak.end());
    if (peak[0] < 0) {
      return bench::fail(("the session of " + std::to_string(steps) + " steps did not record and replay").c_str());
    }
    std::printf("replay_memory: %zu steps, peak %ld KiB (%ld..%ld)\n", steps, peak[kReplays / 2], peak[0],
                peak[kReplays - 1]);
    peaks.push_back(peak);
  }
  const auto over = [](long a, long b) { return static_cast<double>(a) / static_cast<double>(b); };
  for (std::size_t i = 1; i < peaks.size(); ++i) {
    const auto& p = peaks[i];
    const auto& first = peaks[0];
    bench::print_ratio(("replay_memory_" + std::to_string(lengths[i] * kScale)).c_str(),
                       over(p[kReplays / 2], first[kReplays / 2]), over(p[0], first[kReplays - 1]),
                       over(p[kReplays - 1], first[0]));
  }
}

// Counted: sides of tens of milliseconds whose time ratio moves from run to
// run by more than the figure can tell (their times are printed natively).
const bench::Comparison on("recording_on", bench::counted, recording_on);
const bench::Comparison linear("recording_linear", bench::timed, recording_linear);
const bench::Comparison replay("replay_per_step", bench::counted, replay_per_step);
const bench::Comparison memory("replay_memory", bench::timed, replay_memory);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
