#include "host/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace host {

namespace {

struct Map {
  std::vector<std::pair<std::string, MapValue>> entries;
  bool posted = false;
};

// The runner's own side: maps by index, and posted events per callback set.
struct Recorder {
  std::vector<Map> maps;
  std::vector<AsyncEvent> events[2];
  std::vector<std::string> debug_lines;
  std::mutex debug_mutex;  // debugger output may come from any thread
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

Map* map_at(std::int32_t index) {
  auto& maps = recorder().maps;
  if (index < 0 || static_cast<std::size_t>(index) >= maps.size()) return nullptr;
  return &maps[index];
}

std::int32_t create_map(std::int32_t) {
  recorder().maps.emplace_back();
  return static_cast<std::int32_t>(recorder().maps.size() - 1);
}

void map_add_double(std::int32_t map, const char* key, double value) {
  if (Map* m = map_at(map)) {
    MapValue v;
    v.number = value;
    m->entries.emplace_back(key != nullptr ? key : "<null key>", v);
  }
}

void map_add_string(std::int32_t map, const char* key, const char* value) {
  if (Map* m = map_at(map)) {
    MapValue v;
    v.is_text = true;
    v.text = value != nullptr ? value : "<null>";  // copied now: the caller frees its text
    m->entries.emplace_back(key != nullptr ? key : "<null key>", v);
  }
}

template <int Set>
void create_async_event(std::int32_t map, std::int32_t type) {
  AsyncEvent e;
  e.type = type;
  if (Map* m = map_at(map)) {
    e.entries = m->entries;
    m->posted = true;
  } else {
    e.entries.emplace_back("<bad map index>", MapValue{});
  }
  recorder().events[Set].push_back(std::move(e));
}

void capture_debug_line(const char* text, std::size_t length) {
  Recorder& r = recorder();
  std::lock_guard<std::mutex> lock(r.debug_mutex);
  r.debug_lines.emplace_back(text, length);
}

#if defined(_WIN32)
LONG CALLBACK debug_output_handler(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    if (text != nullptr) capture_debug_line(text, strnlen(text, length));
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

void install_debug_capture() {
  static void* handler = AddVectoredExceptionHandler(1, debug_output_handler);
  (void)handler;
}

std::wstring widen(const std::string& s) {
  std::wstring w(s.size(), L'\0');
  for (std::size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
  return w;
}
#else
void install_debug_capture() {}
#endif

std::string exe_folder() {
#if defined(_WIN32)
  char path[MAX_PATH * 4] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.rfind('\\'));
#else
  char path[PATH_MAX + 1] = {};
  ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.rfind('/'));
#endif
}

}  // namespace

#if !defined(_WIN32)
}  // namespace host
// Natively the core writes its debugger output through this function when the
// host program exports it, as the debugger sees OutputDebugStringA on Windows.
extern "C" __attribute__((visibility("default"))) void OutputDebugStringA(const char* text) {
  if (text != nullptr) host::capture_debug_line(text, std::strlen(text));
}
namespace host {
#endif

bool AsyncEvent::has(const std::string& key) const {
  for (auto& e : entries) {
    if (e.first == key) return true;
  }
  return false;
}

double AsyncEvent::number(const std::string& key) const {
  for (auto& e : entries) {
    if (e.first == key && !e.second.is_text) return e.second.number;
  }
  return std::nan("");
}

std::string AsyncEvent::text(const std::string& key) const {
  for (auto& e : entries) {
    if (e.first == key && e.second.is_text) return e.second.text;
  }
  return "<missing>";
}

std::vector<std::string> AsyncEvent::keys() const {
  std::vector<std::string> out;
  for (auto& e : entries) out.push_back(e.first);
  return out;
}

std::string format_number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

namespace {
std::string json_text(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}
}  // namespace

std::string AsyncEvent::to_json() const {
  std::string out = "{";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ",";
    out += json_text(entries[i].first) + ":";
    out += entries[i].second.is_text ? json_text(entries[i].second.text) : format_number(entries[i].second.number);
  }
  return out + "}";
}

Runner::~Runner() { unload(); }

std::string Runner::default_library_path() {
  if (const char* env = std::getenv("KESTRANE_LIB")) {
    if (*env != '\0') return env;
  }
#if defined(_WIN32)
  return exe_folder() + "\\Kestrane.dll";
#else
  return exe_folder() + "/Kestrane.so";
#endif
}

bool Runner::load(const std::string& path) {
  if (module_ != nullptr) return true;
  install_debug_capture();
#if defined(_WIN32)
  module_ = reinterpret_cast<void*>(LoadLibraryW(widen(path).c_str()));
#else
  module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module_ == nullptr) std::fprintf(stderr, "runner: %s\n", dlerror());
#endif
  if (module_ == nullptr) return false;
  path_ = path;
  register_callbacks(0);
  return true;
}

bool Runner::unload() {
  if (module_ == nullptr) return true;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
  return GetModuleHandleW(widen(path_).c_str()) == nullptr;
#else
  dlclose(module_);
  module_ = nullptr;
  void* still = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still != nullptr) {
    dlclose(still);
    return false;
  }
  return true;
#endif
}

void* Runner::symbol(const char* name) const {
  if (module_ == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
#else
  return dlsym(module_, name);
#endif
}

void Runner::register_callbacks(int set) {
  using RegisterFn = double (*)(void*, void*, void*, void*);
  auto fn = reinterpret_cast<RegisterFn>(symbol("RegisterCallbacks"));
  if (fn == nullptr) return;
  void* post = set == 0 ? reinterpret_cast<void*>(&create_async_event<0>) : reinterpret_cast<void*>(&create_async_event<1>);
  fn(post, reinterpret_cast<void*>(&create_map), reinterpret_cast<void*>(&map_add_double),
     reinterpret_cast<void*>(&map_add_string));
}

std::vector<AsyncEvent> Runner::take_events(int set) {
  std::vector<AsyncEvent> out;
  out.swap(recorder().events[set == 0 ? 0 : 1]);
  return out;
}

std::vector<std::string> Runner::take_debug_lines() {
  Recorder& r = recorder();
  std::lock_guard<std::mutex> lock(r.debug_mutex);
  std::vector<std::string> out;
  out.swap(r.debug_lines);
  return out;
}

std::size_t Runner::unposted_maps() const {
  std::size_t n = 0;
  for (auto& m : recorder().maps) n += m.posted ? 0 : 1;
  return n;
}

double Runner::missing_export(const char* name) {
  std::fprintf(stderr, "runner: no export named %s\n", name);
  return std::nan("");
}

}  // namespace host
