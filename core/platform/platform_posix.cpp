// Platform layer, native (Linux) development build. Mirrors the Win32 calls:
// dlopen for LoadLibraryW (dlclose for FreeLibrary, RTLD_NOLOAD for
// GetModuleHandleW; a library's own RUNPATH finds what it imports),
// /proc/self/exe for GetModuleFileNameW, dladdr for a module's own file,
// calloc for the process heap. Debugger output goes to an `OutputDebugStringA` that the
// host program may export (the runner stand-in does), else to stderr.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/platform/platform.h"

namespace platform {

namespace {
// Paths travel as wide text byte for byte, so any file name survives the round trip.
std::string narrow(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) {
    if (c <= 0 || c > 0xFF) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

std::wstring widen(const std::string& bytes) {
  std::wstring out;
  for (char c : bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}
}  // namespace

ModuleHandle load_library(const std::wstring& path) {
  std::string p = narrow(path);
  if (p.empty()) return nullptr;
  return dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
}

ModuleHandle load_library_with_dependencies(const std::wstring& path) { return load_library(path); }

bool module_folder(const void* address, std::wstring& folder) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
  char resolved[PATH_MAX];
  const char* name = realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
  const char* cut = std::strrchr(name, '/');
  if (cut == nullptr) return false;
  folder = widen(std::string(name, static_cast<std::size_t>(cut - name)));
  return true;
}

void* find_symbol(ModuleHandle module, const char* name) { return dlsym(module, name); }

void unload_library(ModuleHandle module) { dlclose(module); }

bool library_loaded(const std::wstring& path) {
  std::string p = narrow(path);
  if (p.empty()) return false;
  ModuleHandle still = dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still == nullptr) return false;
  dlclose(still);  // NOLOAD counts a load too
  return true;
}

std::string library_error() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "";
}

std::uint32_t executable_file_name(wchar_t* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  char path[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
  if (n <= 0) return 0;
  path[n] = '\0';
  // Like GetModuleFileNameW: a name that does not fit is cut, terminated, and
  // reported as the full buffer size.
  std::size_t length = static_cast<std::size_t>(n);
  if (length >= size) {
    for (std::uint32_t i = 0; i + 1 < size; ++i) buffer[i] = static_cast<unsigned char>(path[i]);
    buffer[size - 1] = L'\0';
    return size;
  }
  for (std::size_t i = 0; i < length; ++i) buffer[i] = static_cast<unsigned char>(path[i]);
  buffer[length] = L'\0';
  return static_cast<std::uint32_t>(length);
}

wchar_t path_separator() { return L'/'; }

bool is_absolute_path(const std::wstring& path) { return !path.empty() && path[0] == L'/'; }

std::string path_to_utf8(const std::wstring& path) { return narrow(path); }

std::wstring path_from_utf8(const std::string& text) {
  if (text.find('\0') != std::string::npos) return {};
  return widen(text);
}

void* heap_alloc_zeroed(std::size_t bytes) { return std::calloc(1, bytes == 0 ? 1 : bytes); }

void heap_free(void* block) { std::free(block); }

LocalTime local_time() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm t;
  localtime_r(&tv.tv_sec, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
          static_cast<int>(tv.tv_usec / 1000)};
}

std::uint32_t current_thread_id() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

bool environment_variable(const wchar_t* name, std::wstring& value) {
  const char* found = std::getenv(narrow(name).c_str());
  if (found == nullptr || *found == '\0') return false;
  value.clear();
  for (const char* p = found; *p != '\0'; ++p) value.push_back(static_cast<unsigned char>(*p));
  return true;
}

bool local_app_data_folder(std::wstring& folder) {
  if (environment_variable(L"LOCALAPPDATA", folder) || environment_variable(L"XDG_DATA_HOME", folder)) return true;
  if (!environment_variable(L"HOME", folder)) return false;
  folder += L"/.local/share";
  return true;
}

FileHandle create_file(const std::wstring& path, bool& existed) {
  existed = false;
  const std::string p = narrow(path);
  if (p.empty()) return nullptr;
  const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  existed = fd < 0 && errno == EEXIST;
  // The descriptor travels as a pointer; +1 keeps descriptor 0 apart from null.
  return fd < 0 ? nullptr : reinterpret_cast<FileHandle>(static_cast<std::intptr_t>(fd) + 1);
}

namespace {
int descriptor(FileHandle file) { return static_cast<int>(reinterpret_cast<std::intptr_t>(file) - 1); }
}  // namespace

bool write_file(FileHandle file, const void* data, std::size_t bytes) {
  const char* next = static_cast<const char*>(data);
  while (bytes > 0) {
    const ssize_t n = write(descriptor(file), next, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    next += n;
    bytes -= static_cast<std::size_t>(n);
  }
  return true;
}

bool truncate_file(FileHandle file, std::uint64_t size) {
  const off_t at = static_cast<off_t>(size);
  return ftruncate(descriptor(file), at) == 0 && lseek(descriptor(file), at, SEEK_SET) == at;
}

void close_file(FileHandle file) { close(descriptor(file)); }

ReadResult read_file(const std::wstring& path, std::string& bytes, std::size_t max_bytes) {
  const std::string p = narrow(path);
  if (p.empty()) return ReadResult::failed;
  const int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing : ReadResult::failed;
  struct stat st {};
  // A folder opens, but is no file to read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ReadResult::failed;
  }
  bytes.clear();
  // Room for it at once: a large file is not copied again and again as it grows.
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), max_bytes));
  ReadResult result = ReadResult::ok;
  char buffer[65536];
  while (bytes.size() < max_bytes) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, max_bytes - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = ReadResult::failed;
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return result;
}

bool replace_file(const std::wstring& from, const std::wstring& to) {
  const std::string a = narrow(from), b = narrow(to);
  return !a.empty() && !b.empty() && std::rename(a.c_str(), b.c_str()) == 0;
}

bool remove_file(const std::wstring& path) {
  const std::string p = narrow(path);
  return !p.empty() && unlink(p.c_str()) == 0;
}

bool create_folders(const std::wstring& path) {
  const std::string p = narrow(path);
  if (p.empty()) return false;
  struct stat st {};
  if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::size_t cut = p.find_last_of('/');
  if (cut != std::string::npos && cut > 0 && !create_folders(path.substr(0, cut))) return false;
  return mkdir(p.c_str(), 0755) == 0 || errno == EEXIST;
}

bool move_file_no_replace(const std::wstring& from, const std::wstring& to, bool& existed) {
  existed = false;
  const std::string a = narrow(from), b = narrow(to);
  if (a.empty() || b.empty()) return false;
  // A second name first (which fails where one exists), then the first one gone.
  if (link(a.c_str(), b.c_str()) != 0) {
    existed = errno == EEXIST;
    return false;
  }
  if (unlink(a.c_str()) != 0) {
    unlink(b.c_str());
    return false;
  }
  return true;
}

FileHandle open_lock_file(const std::wstring& path) {
  const std::string p = narrow(path);
  if (p.empty()) return nullptr;
  const int fd = open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  return fd < 0 ? nullptr : reinterpret_cast<FileHandle>(static_cast<std::intptr_t>(fd) + 1);
}

bool lock_file(FileHandle file, std::uint32_t wait_ms) {
  for (std::uint32_t waited = 0;; waited += 10) {
    if (flock(descriptor(file), LOCK_EX | LOCK_NB) == 0) return true;
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= wait_ms) return false;
    sleep_ms(10);
  }
}

void unlock_file(FileHandle file) { flock(descriptor(file), LOCK_UN); }

void sleep_ms(std::uint32_t ms) {
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

std::uint32_t process_id() { return static_cast<std::uint32_t>(getpid()); }

void debug_output(const char* text) {
  using Sink = void (*)(const char*);
  Sink sink = reinterpret_cast<Sink>(dlsym(RTLD_DEFAULT, "OutputDebugStringA"));
  if (sink != nullptr) {
    sink(text);
  } else {
    std::fputs(text, stderr);
  }
}

}  // namespace platform
