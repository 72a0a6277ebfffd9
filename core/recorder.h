// The session recorder: with KESTRANE_RECORD naming a file at the first
// railInitialize, the session is written to it as a scenario
// (docs/recording.md) that the scenario runner replays against the SDK
// stand-in. Each step is one block of lines, written whole when the step is
// done:
//   - the answers the SDK gave to the calls the step made, as `answer`
//     directives in the stand-in's names, and what entries objects held, as
//     `entries` directives;
//   - SDK events that reached a listener, as `event` lines (a fire only);
//   - the export call as GML writes it, or `fire`;
//   - its result after "# -> ", then what Kestrane posted and logged during
//     it after "#   ".
//
// Off, none of this runs: every hook is behind one test of g_recording.
// On, nothing about the exports changes: the recorder never throws, and a
// failed write or the size limit ends the recording, never the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/event_post.h"
#include "core/sdk/rail_factory.h"  // the services, declared

namespace rail {
struct LeaderboardEntryRecord;
}

// True while a session is being recorded.
extern bool g_recording;

namespace recorder {

// A recording that reaches this size ends with a closing comment.
constexpr std::size_t kLimitBytes = std::size_t{64} << 20;

// At the first railInitialize of the library's life: starts recording when
// KESTRANE_RECORD names a file that can be created.
void start_if_asked();

// One argument of an export call, as the game passed it.
struct Arg {
  Arg(const char* text_value) : is_text(true), text(text_value) {}
  Arg(double number_value) : number(number_value) {}
  bool is_text = false;
  const char* text = nullptr;
  double number = 0;
};

// The end of an export's step, with its result; railFireEvents is `fire`.
void end_call(const char* name, std::initializer_list<Arg> args, double result);
void end_call(const char* name, std::initializer_list<Arg> args, const char* result);
void end_fire();

// What Kestrane posted and logged during the current step.
void posted(double async_id, double msg_type, double msg_value, std::initializer_list<EventExtra> extras);
void logged(int level, const char* message);
// An SDK event that reached a listener of Kestrane's.
void event(std::int32_t event_id, const void* record);

// What one SDK call answered, in the stand-in's names: `kind` is "" for an
// entry point, `object` 0 for a service. `field` is the answer directive's
// word (result, flag, i32, u32, u64, f64, text, null_object), `value` its
// value as the directive writes it.
void answer(std::string_view kind, std::uint32_t object, std::string_view op, const char* field, std::string value);
void answer_result(std::string_view kind, std::uint32_t object, std::string_view op, std::int32_t result);
void answer_flag(std::string_view kind, std::uint32_t object, std::string_view op, std::uint8_t flag);
void answer_null_object(std::string_view kind, std::uint32_t object, std::string_view op, const void* made);
// The number the stand-in gives the next SDK object it hands out, counted as
// the SDK hands them to Kestrane.
std::uint32_t number_object();
// An entries object's count, and what one of its indices answered.
void entries_counted(std::uint32_t object, std::int32_t count);
void entry_read(std::uint32_t object, std::uint32_t index, std::int32_t result,
                const rail::LeaderboardEntryRecord& entry);

// A service just taken from the factory: its answer noted, and the service
// wrapped so that every call through it is noted too (core/sdk_recording.cpp).
rail::PlayerService* service_taken(rail::PlayerService* service);
rail::UsersService* service_taken(rail::UsersService* service);
rail::FriendsService* service_taken(rail::FriendsService* service);
rail::StorageService* service_taken(rail::StorageService* service);
rail::StatisticService* service_taken(rail::StatisticService* service);
rail::LeaderboardService* service_taken(rail::LeaderboardService* service);
rail::AchievementService* service_taken(rail::AchievementService* service);
rail::UtilsService* service_taken(rail::UtilsService* service);

// Ends the recording, with a last comment line saying why.
void stop(const char* why);

}  // namespace recorder
