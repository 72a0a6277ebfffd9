// kestrane_fuzz_steps FILE|DIR...: how long the sessions that fuzz inputs
// decode to are, in steps (a call, an SDK event or answer, a fire; the
// closing railFinalize counts too). Prints the longest, for the corpus that a
// fuzz run leaves; with --each, one line per input first.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/session.h"
#include "sim/backend/sim_control.h"

namespace {

void add_inputs(const std::string& path, std::vector<std::string>& files) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    std::fprintf(stderr, "kestrane_fuzz_steps: no such file %s\n", path.c_str());
    return;
  }
  if (!S_ISDIR(st.st_mode)) {
    files.push_back(path);
    return;
  }
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') files.push_back(path + "/" + entry->d_name);
  }
  closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
  bool each = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--each") == 0) {
      each = true;
    } else {
      add_inputs(argv[i], files);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: kestrane_fuzz_steps [--each] FILE|DIR...\n");
    return 2;
  }
  std::size_t longest = 0;
  std::string longest_file;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sim_reset();
    sim_log_calls(0);
    const std::size_t steps =
        count_session(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()).steps;
    if (each) std::printf("%zu steps, %zu bytes: %s\n", steps, bytes.size(), file.c_str());
    if (steps > longest) {
      longest = steps;
      longest_file = file;
    }
  }
  std::printf("longest session: %zu steps (%s), over %zu inputs\n", longest, longest_file.c_str(), files.size());
  return 0;
}
