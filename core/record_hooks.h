// The hooks through which a session recorder follows what Kestrane does.
// Core owns them and knows nothing of the recorder (record/), which
// installs itself: while nothing is recorded the table is null, and every
// call site tests it before it builds any argument, so that off, each hook
// costs one test of a pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/event_post.h"

// One argument or result of an export call, as the game passed or got it.
struct RecordArg {
  RecordArg(const char* text_value) : is_text(true), text(text_value) {}
  RecordArg(double number_value) : number(number_value) {}
  bool is_text = false;
  const char* text = nullptr;
  double number = 0;
};

// One argument that Kestrane passed to an SDK call, named as the
// recording's "# sdk" line names it: a text (null: one without a buffer), a
// signed or unsigned integer, or a double.
struct SdkArg {
  enum class Kind { text, null_text, signed_number, unsigned_number, real };
  const char* name;
  Kind kind;
  std::string_view text = {};
  std::int64_t signed_value = 0;
  std::uint64_t unsigned_value = 0;
  double real = 0;

  static SdkArg of_text(const char* name, std::string_view text) { return {name, Kind::text, text}; }
  static SdkArg of_null_text(const char* name) { return {name, Kind::null_text}; }
  static SdkArg of_signed(const char* name, std::int64_t value) { return {name, Kind::signed_number, {}, value}; }
  static SdkArg of_unsigned(const char* name, std::uint64_t value) {
    return {name, Kind::unsigned_number, {}, 0, value};
  }
  static SdkArg of_real(const char* name, double value) { return {name, Kind::real, {}, 0, 0, value}; }
};

// The services core takes from the factory, in the factory's order.
enum class RecordedService { player, users, friends, storage, statistic, leaderboard, achievement, utils };

// The fields of an SDK event's record that a handler reads, named as the
// scenario's `event` line names them (no_record: the record is missing).
enum class EventField {
  no_record,
  result,
  tag,
  value0,
  value1,
  flag,
  name,
  user,
  user_result,
  user_level,
  user_name,
  user_avatar,
};

struct RecordHooks {
  // An export's call, ended with its arguments and result; railFireEvents
  // is a fire. One may begin inside another, from the host's callback.
  void (*call_began)();
  void (*call_ended)(const char* name, const RecordArg* args, std::size_t count, const RecordArg& result);
  void (*fire_began)();
  void (*fire_ended)();
  // What Kestrane posted and logged.
  void (*posted)(double async_id, double msg_type, double msg_value, std::initializer_list<EventExtra> extras);
  void (*logged)(int level, const char* message);
  // An SDK event that reached a listener, and what its handler read of the
  // record (core/event_record.h). `listener_id` is the first event id the
  // listener was registered for, or the event's own when it is one of them.
  void (*event_began)(std::int32_t event_id, std::int32_t listener_id);
  void (*event_number)(EventField field, std::int64_t value);
  void (*event_text)(EventField field, std::string_view text, bool no_buffer);
  void (*event_ended)();
  // An SDK call that core makes itself (an entry point, a factory's
  // operation), named as the SDK stand-in names it: an SDK may deliver an
  // event inside it. Names here are texts that last as long as the library
  // (literals): the recorder keeps them without a copy.
  void (*sdk_call_began)(const char* key);
  void (*sdk_call_ended)();
  // What an entry point answered, in the SDK stand-in's names: `field` is an
  // answer directive's word (flag, null_object).
  void (*entry_answered)(const char* name, const char* field, std::uint32_t value);
  // What Kestrane passed to an entry point (a literal name, as above).
  void (*entry_passed)(const char* name, std::initializer_list<SdkArg> args);
  // From here on the session leaves what a replay against the SDK stand-in
  // can reproduce (no SDK library at all, no host callbacks), and why.
  void (*not_replayable)(const char* why);
  // A service just taken from the factory: noted, and handed back wrapped so
  // that every call through it is noted too.
  void* (*service_taken)(RecordedService which, void* service);
};

// Null while nothing is recorded. (A benchmark's build without the hooks,
// KESTRANE_NO_RECORD_HOOKS, holds the same code with every test of them gone:
// bench/recorder_off_bench.cpp.)
extern const RecordHooks* g_record_hooks;
inline const RecordHooks* record_hooks() {
#if defined(KESTRANE_NO_RECORD_HOOKS)
  return nullptr;
#else
  return g_record_hooks;
#endif
}

// Makes an SDK call that core makes itself, named `key` as the SDK
// stand-in names it ("RailInitialize", "RailFactory.PlayerService").
template <class Call>
decltype(auto) recorded_sdk_call(const char* key, Call&& call) {
  const RecordHooks* hooks = record_hooks();
  if (hooks == nullptr) return call();
  struct Ended {
    const RecordHooks* hooks;
    ~Ended() { hooks->sdk_call_ended(); }
  } ended{hooks};
  hooks->sdk_call_began(key);
  return call();
}

// The stand-in's name of the factory's operation that hands out a service.
inline const char* factory_key(RecordedService which) {
  static const char* const keys[] = {
      "RailFactory.PlayerService",      "RailFactory.UsersService",     "RailFactory.FriendsService",
      "RailFactory.StorageService",     "RailFactory.StatisticService", "RailFactory.LeaderboardService",
      "RailFactory.AchievementService", "RailFactory.UtilsService",
  };
  return keys[static_cast<int>(which)];
}

// Set by the recorder, when the library has one; called at every
// railInitialize, it starts recording when it is asked to.
extern void (*g_record_start)();
