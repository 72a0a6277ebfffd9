// What posting one async event costs, per map shape, against a bare poster
// that calls the host's four callbacks directly with the same keys and values
// (the least any poster can do). The host keeps each map as the runner must,
// keys and values copied in, but as cheaply as copying goes: into one arena,
// the same on both sides, so that what Kestrane adds is not lost in the
// host's own allocations.
#include <cstring>

#include "bench/ratio.h"
#include "core/event_post.h"
#include "core/host_callbacks.h"

extern "C" double RegisterCallbacks(void*, void*, void*, void*);

namespace {

struct Entry {
  const char* key;
  const char* text;  // null for a number
  double number;
};

// The one map in flight: its entries, and the copies of their keys and texts.
Entry g_entries[8];
std::size_t g_count = 0;
char g_arena[1024];
std::size_t g_used = 0;
long g_posted = 0;

const char* copy_in(const char* text) {
  const std::size_t n = std::strlen(text) + 1;
  char* copy = g_arena + g_used;
  std::memcpy(copy, text, n);
  g_used += n;
  return copy;
}

std::int32_t create_map(std::int32_t) {
  g_count = 0;
  g_used = 0;
  return 0;
}
void add_double(std::int32_t, const char* key, double value) { g_entries[g_count++] = {copy_in(key), nullptr, value}; }
void add_string(std::int32_t, const char* key, const char* value) {
  const char* copied_key = copy_in(key);
  g_entries[g_count++] = {copied_key, copy_in(value), 0};
}
void create_async_event(std::int32_t, std::int32_t type) {
  g_posted += type;
  benchmark::DoNotOptimize(g_entries);
  benchmark::DoNotOptimize(g_arena);
}

void use_host() {
  RegisterCallbacks(reinterpret_cast<void*>(&create_async_event), reinterpret_cast<void*>(&create_map),
                    reinterpret_cast<void*>(&add_double), reinterpret_cast<void*>(&add_string));
}

const char kUserId[] = "76561198000000042";
const char kName[] = "Scores";
const char kAvatar[] = "https://avatars.example/76561198000000042/large.png";

void bare_begin(double type, double value) {
  const std::int32_t m = g_host.create_map(0);
  g_host.map_add_double(m, "id", 7);
  g_host.map_add_double(m, "msgType", type);
  g_host.map_add_double(m, "msgValue", value);
}

}  // namespace

// Plain: "id", "msgType", "msgValue" only (2002, 2003, 3002, 3003, 4002).
const bench::Comparison posting_plain("posting_plain", bench::counted, [] {
  use_host();
  bench::compare([] { post_event(2002, 1); },
                 [] {
                   bare_begin(2002, 1);
                   g_host.create_async_event(0, 70);
                 });
});

// One text: "userId" (2001, 3001) or "name" (4003).
const bench::Comparison posting_text("posting_text", bench::counted, [] {
  use_host();
  bench::compare([] { post_event(2001, 1, {EventExtra::text("userId", kUserId)}); },
                 [] {
                   bare_begin(2001, 1);
                   g_host.map_add_string(0, "userId", kUserId);
                   g_host.create_async_event(0, 70);
                 });
});

// Two numbers: "online", "offline" (3004).
const bench::Comparison posting_numbers("posting_numbers", bench::counted, [] {
  use_host();
  bench::compare(
      [] {
        post_event(3004, 1, {EventExtra::number("online", 1200), EventExtra::number("offline", 34000)});
      },
      [] {
        bare_begin(3004, 1);
        g_host.map_add_double(0, "online", 1200);
        g_host.map_add_double(0, "offline", 34000);
        g_host.create_async_event(0, 70);
      });
});

// A number and a text: "exists", "name" (4001).
const bench::Comparison posting_leaderboard("posting_leaderboard", bench::counted, [] {
  use_host();
  bench::compare(
      [] {
        post_event(4001, 1, {EventExtra::number("exists", 1), EventExtra::text("name", kName)});
      },
      [] {
        bare_begin(4001, 1);
        g_host.map_add_double(0, "exists", 1);
        g_host.map_add_string(0, "name", kName);
        g_host.create_async_event(0, 70);
      });
});

// A number and three texts: the user information (5000).
const bench::Comparison posting_user("posting_user", bench::counted, [] {
  use_host();
  bench::compare(
      [] {
        post_event(5000, 1,
                   {EventExtra::number("userLevel", 42), EventExtra::text("userId", kUserId),
                    EventExtra::text("userName", "Kestrel"), EventExtra::text("userAvatarURL", kAvatar)});
      },
      [] {
        bare_begin(5000, 1);
        g_host.map_add_double(0, "userLevel", 42);
        g_host.map_add_string(0, "userId", kUserId);
        g_host.map_add_string(0, "userName", "Kestrel");
        g_host.map_add_string(0, "userAvatarURL", kAvatar);
        g_host.create_async_event(0, 70);
      });
});

int main(int argc, char** argv) { return bench::main(argc, argv); }
