// The session recorder: asked for at the first railInitialize (a marker file
// kestrane-record.txt next to the game's executable, or KESTRANE_RECORD
// naming a file), the session is written to a file of its own as a scenario
// (docs/recording.md) that the scenario runner replays against the SDK
// stand-in. Each step is one block of lines, written whole when the step is
// done:
//   - the answers the SDK gave to the calls the step made, as `answer`
//     directives in the stand-in's names, and what entries objects held, as
//     `entries` directives;
//   - SDK events that reached a listener, as `event` lines with what the
//     listener read of them (`during=` one inside an SDK call);
//   - steps that the host made from inside its callback, as `nested` lines;
//   - the export call as GML writes it, or `fire`;
//   - its result after "# -> ", then what Kestrane posted and logged during
//     it after "#   ".
// A whole session ends with "# end of session"; where it cannot replay, a
// line "# not replayable: REASON" says so.
//
// It follows Kestrane through core's hooks (core/record_hooks.h), which it
// installs itself: off, none of this runs. On, nothing about the exports
// changes: the recorder never throws, and a failed write or the size limit
// ends the recording, never the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/record_hooks.h"
#include "core/sdk/rail_factory.h"  // the services, declared

namespace rail {
struct LeaderboardEntryRecord;
}

// True while a session is being recorded.
extern bool g_recording;

namespace recorder {

// A recording that reaches this size ends with a closing comment.
constexpr std::size_t kLimitBytes = std::size_t{64} << 20;

// What one SDK call answered, in the stand-in's names: `kind` is "" for an
// entry point, `object` 0 for a service. `field` is the answer directive's
// word (result, flag, i32, u32, u64, f64, text, null_object), `value` its
// value as the directive writes it. Kind, op and field are the library's
// own names, kept without a copy: texts that last as long as it does.
void answer(std::string_view kind, std::uint32_t object, std::string_view op, const char* field, std::string value);
void answer_result(std::string_view kind, std::uint32_t object, std::string_view op, std::int32_t result);
void answer_flag(std::string_view kind, std::uint32_t object, std::string_view op, std::uint8_t flag);
void answer_null_object(std::string_view kind, std::uint32_t object, std::string_view op, const void* made);
// The number the stand-in gives the next SDK object it hands out, counted as
// the SDK hands them to Kestrane.
std::uint32_t number_object();
// An SDK call of Kestrane's begins (named as `during=` names it: "Kind.Op",
// "Kind#n.Op", or, with kind "", an entry point) and ends: an event
// delivered inside it replays inside it. Named as answer() names them.
void sdk_call_began(std::string_view kind, std::uint32_t object, std::string_view op);
void sdk_call_ended();
// What Kestrane passes to the SDK call it is about to make, named as above:
// one "# sdk" line of the step, which --check compares with what the SDK
// stand-in gets at replay.
void passed(std::string_view kind, std::uint32_t object, std::string_view op, std::initializer_list<SdkArg> args);
// An entries object's count, and what one of its indices answered.
void entries_counted(std::uint32_t object, std::int32_t count);
void entry_read(std::uint32_t object, std::uint32_t index, std::int32_t result,
                const rail::LeaderboardEntryRecord& entry);

// A service just taken from the factory: its answer noted, and the service
// wrapped so that every call through it is noted too (sdk_recording.cpp).
void* service_taken(RecordedService which, void* service);

// Ends the recording, with a last comment line saying why.
void stop(const char* why);

}  // namespace recorder
