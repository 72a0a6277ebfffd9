#include "host/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "core/platform/platform.h"
#include "core/scenario_text.h"
#include "host/host_os.h"

namespace host {

namespace {

struct Map {
  std::vector<std::pair<std::string, MapValue>> entries;
  bool posted = false;
};

// The runner's own side: maps by index, and posted events per callback set.
// A posted map is gone, as GameMaker destroys an async event's map after the
// event: its index is handed out again (so that a long session's maps take
// no more room than those of one step).
struct Recorder {
  std::vector<Map> maps;
  std::vector<std::int32_t> posted_maps;  // indices free again
  std::vector<AsyncEvent> events[2];
  std::vector<std::string> debug_lines;
  std::mutex debug_mutex;  // debugger output may come from any thread
  void (*post_observer)(void*) = nullptr;
  void* post_context = nullptr;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

// A map being built; null for an index never handed out or already posted.
Map* map_at(std::int32_t index) {
  auto& maps = recorder().maps;
  if (index < 0 || static_cast<std::size_t>(index) >= maps.size() || maps[index].posted) return nullptr;
  return &maps[index];
}

std::int32_t create_map(std::int32_t) {
  Recorder& r = recorder();
  if (r.posted_maps.empty()) {
    r.maps.emplace_back();
    return static_cast<std::int32_t>(r.maps.size() - 1);
  }
  const std::int32_t index = r.posted_maps.back();
  r.posted_maps.pop_back();
  Map& m = r.maps[index];
  m.entries.clear();  // its room kept
  m.posted = false;
  return index;
}

// Room for the few keys an event's map has, at its first.
void make_room(Map& m) {
  if (m.entries.empty()) m.entries.reserve(8);
}

void map_add_double(std::int32_t map, const char* key, double value) {
  if (Map* m = map_at(map)) {
    make_room(*m);
    MapValue v;
    v.number = value;
    m->entries.emplace_back(key != nullptr ? key : "<null key>", v);
  }
}

void map_add_string(std::int32_t map, const char* key, const char* value) {
  if (Map* m = map_at(map)) {
    make_room(*m);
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
    recorder().posted_maps.push_back(map);
  } else {
    e.entries.emplace_back("<bad map index>", MapValue{});
  }
  recorder().events[Set].push_back(std::move(e));
  if (recorder().post_observer != nullptr) recorder().post_observer(recorder().post_context);
}

// Paths travel byte for byte as the first 256 characters, as the platform
// layer's native side reads them; the test builds' paths are plain ASCII.
std::wstring widen(const std::string& s) {
  std::wstring w(s.size(), L'\0');
  for (std::size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
  return w;
}

std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s.push_back(static_cast<std::uint32_t>(c) <= 0xFF ? static_cast<char>(c) : '?');
  return s;
}

std::string executable_folder() {
  std::wstring path(32768, L'\0');
  const std::uint32_t size = static_cast<std::uint32_t>(path.size());
  const std::uint32_t n = platform::executable_file_name(&path[0], size);
  path.resize(n < size ? n : 0);
  const std::size_t cut = path.rfind(platform::path_separator());
  return narrow(path.substr(0, cut == std::wstring::npos ? 0 : cut));
}

// Says why the library at `path` could not be loaded: a missing file
// plainly, else the system's reason.
void report_load_failure(const std::string& path) {
  const std::string error = platform::library_error();
  std::string bytes;
  const bool missing = platform::read_file(widen(path), bytes, 0) == platform::ReadResult::missing;
  std::fprintf(stderr, "runner: cannot load %s: %s\n", path.c_str(), missing ? "there is no such file" : error.c_str());
}

}  // namespace

void capture_debug_line(const char* text, std::size_t length) {
  Recorder& r = recorder();
  std::lock_guard<std::mutex> lock(r.debug_mutex);
  r.debug_lines.emplace_back(text, length);
}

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

std::string AsyncEvent::to_json() const {
  std::string out;
  append_json(out);
  return out;
}

void AsyncEvent::append_json(std::string& out) const {
  using scenario_text::ByteEscape;
  out += '{';
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ',';
    scenario_text::append_quoted(out, entries[i].first, ByteEscape::unicode);
    out += ':';
    if (entries[i].second.is_text) {
      scenario_text::append_quoted(out, entries[i].second.text, ByteEscape::unicode);
    } else {
      scenario_text::append_number(out, entries[i].second.number);
    }
  }
  out += '}';
}

Runner::~Runner() { unload(); }

std::string Runner::default_library_path() {
  if (const char* env = std::getenv("KESTRANE_LIB")) {
    if (*env != '\0') return env;
  }
  return executable_folder() + static_cast<char>(platform::path_separator()) + KESTRANE_FILE_NAME;
}

bool Runner::load(const std::string& path) {
  if (module_ != nullptr) return true;
  forget_maps();  // a library loaded afresh has made no map yet
  install_debug_capture();
  module_ = platform::load_library(widen(path));
  if (module_ == nullptr) {
    report_load_failure(path);
    return false;
  }
  path_ = path;
  register_callbacks(0);
  return true;
}

bool Runner::load_beside_executable(const char* file) {
  const std::string path = executable_folder() + static_cast<char>(platform::path_separator()) + file;
  if (platform::load_library(widen(path)) != nullptr) return true;
  report_load_failure(path);
  return false;
}

bool Runner::unload() {
  if (module_ == nullptr) return true;
  platform::unload_library(module_);
  module_ = nullptr;
  return !platform::library_loaded(widen(path_));
}

void* Runner::symbol(const char* name) const {
  return module_ != nullptr ? platform::find_symbol(module_, name) : nullptr;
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

void Runner::forget_maps() {
  recorder().maps.clear();
  recorder().posted_maps.clear();
}

std::size_t Runner::unposted_maps() const {
  std::size_t n = 0;
  for (auto& m : recorder().maps) n += m.posted ? 0 : 1;
  return n;
}

void Runner::set_post_observer(void (*observer)(void* context), void* context) {
  recorder().post_observer = observer;
  recorder().post_context = context;
}

double Runner::missing_export(const char* name) {
  std::fprintf(stderr, "runner: no export named %s\n", name);
  return std::nan("");
}

}  // namespace host
