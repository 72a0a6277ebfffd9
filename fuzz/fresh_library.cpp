#include "fuzz/fresh_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "fuzz/session.h"
#include "host/scenario/export_table.h"

extern "C" void __cxa_finalize(void* dso_handle);

namespace {

// AddressSanitizer follows each __cxa_atexit call (a library's static
// objects register their destructors so) with an exit function of its own
// that no unload takes back: each load of Kestrane lengthens the process's
// list of exit functions, and glibc allocates a block for it every 32
// entries. Inside an input, that allocation, which nothing frees, makes
// libFuzzer look for a leak after the input (running it again and scanning
// the heap) until, after 1000 such inputs, it gives up leak detection. The
// list is grown now, before any input, by free entries that glibc takes
// before it allocates a block: each input then frees all it allocates.
constexpr std::size_t kReservedExitEntries = std::size_t{32} << 14;  // about a block per input, 16384 inputs

void reserve_exit_entries() {
  using CxaAtexit = int (*)(void (*)(void*), void*, void*);
  // glibc's own, past AddressSanitizer's: the reserve must not lengthen the list again.
  auto cxa_atexit = reinterpret_cast<CxaAtexit>(dlsym(RTLD_NEXT, "__cxa_atexit"));
  if (cxa_atexit == nullptr) return;
  static char reserve;  // stands for the library that would own them
  for (std::size_t i = 0; i < kReservedExitEntries; ++i) cxa_atexit([](void*) {}, nullptr, &reserve);
  __cxa_finalize(&reserve);  // runs and frees them all
}

std::string executable_folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

// The coverage counters' section (the compiler's name for it) in the file of
// the library that holds `symbol`, as the library is loaded; {} when none.
std::pair<std::uint8_t*, std::size_t> find_counters(void* symbol) {
  Dl_info info{};
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return {};
  std::ifstream in(info.dli_fname, std::ios::binary);
  const std::string elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (elf.size() < sizeof(Elf64_Ehdr)) return {};
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(elf.data());
  if (header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > elf.size() || header->e_shstrndx >= header->e_shnum ||
      header->e_phoff + header->e_phnum * sizeof(Elf64_Phdr) > elf.size()) {
    return {};
  }
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(elf.data() + header->e_shoff);
  const auto* programs = reinterpret_cast<const Elf64_Phdr*>(elf.data() + header->e_phoff);
  std::uint64_t first_address = UINT64_MAX;
  for (int i = 0; i < header->e_phnum; ++i) {
    if (programs[i].p_type == PT_LOAD && programs[i].p_vaddr < first_address) first_address = programs[i].p_vaddr;
  }
  const char* names = elf.data() + sections[header->e_shstrndx].sh_offset;
  for (int i = 0; i < header->e_shnum; ++i) {
    if (std::strcmp(names + sections[i].sh_name, "__sancov_cntrs") != 0) continue;
    auto* base = static_cast<std::uint8_t*>(info.dli_fbase);
    return {base + (sections[i].sh_addr - first_address), sections[i].sh_size};
  }
  return {};
}

}  // namespace

FreshLibrary::FreshLibrary() {
  reserve_exit_entries();
  const std::string sdk = executable_folder() + "/rail_api.dll";
  if (dlopen(sdk.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
    std::fprintf(stderr, "kestrane_fuzz: cannot load %s: %s\n", sdk.c_str(), dlerror());
    std::exit(1);
  }
  load();
  std::tie(counters_, counter_count_) = find_counters(symbols_.front());
  if (counter_count_ == 0) {
    std::fprintf(stderr, "kestrane_fuzz: Kestrane has no coverage counters (not the fuzz build?)\n");
    std::exit(1);
  }
}

void FreshLibrary::load() {
  if (!runner_.load()) {
    std::fprintf(stderr, "kestrane_fuzz: cannot load %s\n", host::Runner::default_library_path().c_str());
    std::exit(1);
  }
  symbols_.clear();
  std::string missing;
  for (const scenario::ExportInfo& e : scenario::export_table()) {
    symbols_.push_back(runner_.symbol(e.name));
    if (symbols_.back() == nullptr) missing += std::string(" ") + e.name;
  }
  // An export the library lacks is a finding, not a gap in the sessions.
  if (!missing.empty()) finding("the library lacks exports:" + missing);
  Dl_info info{};
  const void* base = dladdr(symbols_.front(), &info) != 0 ? info.dli_fbase : nullptr;
  if (base_ == nullptr) base_ = base;
  if (base != base_) {
    std::fprintf(stderr, "kestrane_fuzz: Kestrane came back at %p, not at %p: libFuzzer cannot follow it\n", base,
                 base_);
    std::_Exit(1);
  }
  runner_.take_events();
  runner_.take_debug_lines();
}

void FreshLibrary::reload() {
  const std::vector<std::uint8_t> carried(counters_, counters_ + counter_count_);
  if (!runner_.unload()) finding("Kestrane stayed loaded: the next session would not start afresh");
  load();
  for (std::size_t i = 0; i < carried.size(); ++i) {
    const unsigned sum = counters_[i] + carried[i];
    counters_[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
  }
}
