#include "fuzz/host_stub.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host_stub {

namespace {

std::vector<bool> g_posted;  // one per map handed out

[[noreturn]] void finding(const char* what, std::int32_t map) {
  std::fprintf(stderr, "host callbacks misused: %s (map %d)\n", what, map);
  std::abort();
}

bool known(std::int32_t map) { return map >= 0 && static_cast<std::size_t>(map) < g_posted.size(); }

void check_open(std::int32_t map, const char* key) {
  if (!known(map)) finding("a value added to a map never created", map);
  if (g_posted[map]) finding("a value added to a map already posted", map);
  if (key == nullptr) finding("a null key", map);
  (void)std::strlen(key);  // the sanitizer sees a key that is not a text
}

std::int32_t create_map(std::int32_t zero) {
  if (zero != 0) finding("g_create_map called with a value other than 0", -1);
  g_posted.push_back(false);
  return static_cast<std::int32_t>(g_posted.size() - 1);
}

void map_add_double(std::int32_t map, const char* key, double) { check_open(map, key); }

void map_add_string(std::int32_t map, const char* key, const char* value) {
  check_open(map, key);
  if (value == nullptr) finding("a null text", map);
  (void)std::strlen(value);
}

void create_async_event(std::int32_t map, std::int32_t type) {
  if (!known(map)) finding("an event posted with a map never created", map);
  if (g_posted[map]) finding("a map posted twice", map);
  if (type != 70) finding("an event type other than 70", map);
  g_posted[map] = true;
}

}  // namespace

void install(void* register_callbacks) {
  using RegisterFn = double (*)(void*, void*, void*, void*);
  auto fn = reinterpret_cast<RegisterFn>(register_callbacks);
  if (fn == nullptr) return;
  fn(reinterpret_cast<void*>(&create_async_event), reinterpret_cast<void*>(&create_map),
     reinterpret_cast<void*>(&map_add_double), reinterpret_cast<void*>(&map_add_string));
}

void check_and_forget() {
  for (std::size_t i = 0; i < g_posted.size(); ++i) {
    if (!g_posted[i]) finding("a map created but never posted", static_cast<std::int32_t>(i));
  }
  g_posted.clear();
}

}  // namespace host_stub
