// Texts and numbers as the scenario syntax writes them (docs/scenarios.md):
// texts in double quotes with escapes, as a scenario writes them (and the
// scenario runner reads them back) and as JSON writes them; numbers in their
// shortest exact form. One writer for Kestrane's session recorder, the
// scenario runner's output, the runner stand-in's event lines and the SDK
// stand-in's call log.
#pragma once

#include <string>
#include <string_view>

namespace scenario_text {

// How a recorded session says what each step did, in comment lines after it
// (docs/recording.md): the result after "# -> ", then each line the scenario
// runner prints for the step (a posted event, a log line) after "#   ".
inline constexpr std::string_view kResultMark = "# -> ";
inline constexpr std::string_view kOutputMark = "#   ";
// After the result, each SDK call that the step made, with what Kestrane
// passed to it: "# sdk KEY NAME=VALUE ...", KEY as the stand-in names the
// call ("Kind#n.Op", "Kind.Op" for a service, an entry point's name).
inline constexpr std::string_view kSdkMark = "# sdk ";
// A recording starts "# Kestrane VERSION session recording, started ...";
// one that notes the SDK calls says so in this line of its head.
inline constexpr std::string_view kRecordingStart = "# Kestrane ";
inline constexpr std::string_view kRecordingWords = " session recording, started ";
inline constexpr std::string_view kSdkCallsNoted =
    "# After each step, \"# sdk\" lines name the SDK calls it made and what Kestrane passed to them.";
// The line that ends a whole recorded session (railFinalize, or the library
// unloaded without it), so that one cut short shows.
inline constexpr std::string_view kEndMark = "# end of session";
// Where a recorded session leaves what a replay can reproduce, and why.
inline constexpr std::string_view kNotReplayableMark = "# not replayable: ";

// How a control byte or DEL without a short escape is written.
enum class ByteEscape {
  hex,      // \xHH, as a scenario writes any byte
  unicode,  // \u00HH, as JSON writes it
};

// `"` and `\` escaped, line feed, carriage return and tab as \n \r \t, the
// other control bytes and DEL as `escape` says; every other byte, UTF-8
// included, as it is.
std::string quote(std::string_view text, ByteEscape escape = ByteEscape::hex);
// The same, appended to `out`.
void append_quoted(std::string& out, std::string_view text, ByteEscape escape = ByteEscape::hex);

// The text as it stands, but with each control byte and DEL as \xHH: a
// name from outside (a path, a file name) made safe for one log line.
std::string printable(std::string_view text);

// A number as a scenario writes it: integers below 1e15 without a fraction,
// others in the fewest significant digits that read back exactly; NaN,
// Infinity and -Infinity.
std::string format_number(double value);
// The same, appended to `out`.
void append_number(std::string& out, double value);

// The byte that the short escape \<letter> stands for (one of " \ n r t), or -1.
int short_escape(char letter);

// Reads the quoted text that starts at text[i] == '"' (as quote() writes it)
// into `out`; `i` ends after the closing quote. False with the problem.
bool read_quoted(std::string_view text, std::size_t& i, std::string& out, std::string& error);

}  // namespace scenario_text
