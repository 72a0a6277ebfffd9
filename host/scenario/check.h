// The check mode of the scenario runner. A recorded session (docs/recording.md)
// says after each export call and each fire what Kestrane did then, in
// comment lines: "# -> RESULT", one "# sdk CALL" for each SDK call it made
// with what Kestrane passed to it, then one "#   LINE" for each line that
// the runner prints after the step (a posted event's JSON, "log [4] ...").
// The checker holds the step just played until those lines have been read
// and then names every way in which the replay differs from them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/scenario/lines.h"

namespace scenario {

// What one call or fire did in this run, as the runner printed it.
struct StepOutput {
  std::string step;         // the call as printed before " -> ", or "fire"
  bool has_result = false;  // a call; fire has none
  std::string result;       // as printed after " -> "
  Lines lines;              // printed after the step, without the indent
  Lines sdk;                // its SDK calls, as "# sdk" lines write them

  void clear() {
    step.clear();
    has_result = false;
    result.clear();
    lines.clear();
    sdk.clear();
  }
  // Member by member, buffers and all (once a step).
  void swap(StepOutput& other) {
    step.swap(other.step);
    std::swap(has_result, other.has_result);
    result.swap(other.result);
    lines.swap(other.lines);
    sdk.swap(other.sdk);
  }
};

struct Difference {
  int line;  // in the file
  std::string what;
};

class Checker {
 public:
  // The lines of the file in order: every line that plays nothing (blank or
  // a comment) goes to comment(); before any other line, and at the end,
  // settle(); a call or fire that played goes to played(), a bad line to
  // bad_line(), and a nested step (one that plays later, inside the next
  // call or fire) to deferred(), and, once it played, to played_deferred().
  // Differences collect until take().
  //
  // In a recording (its first line says so) every call has a result line;
  // one without is a step the session did not make. One whose head says
  // that it notes the SDK calls has its steps' SDK calls compared too.
  void set_recording(bool recording, bool notes_sdk_calls) {
    recording_ = recording;
    notes_sdk_calls_ = notes_sdk_calls;
  }
  void comment(int line, std::string_view raw);
  void settle();
  // Takes what `output` holds, and leaves it with what is left of the step
  // before (buffers to fill again).
  void played(int line, StepOutput& output);
  void played(int line, StepOutput&& output) { played(line, output); }
  // The comment lines after a bad line are its own: they are not checked.
  void bad_line();
  void deferred(int line);
  // A difference found by the player itself (a line of the recording that
  // says the session cannot replay past it, under --strict).
  void difference(int line, std::string what) { report(line, std::move(what)); }
  void played_deferred(int line, const StepOutput& output);

  std::vector<Difference> take();
  bool found_any() const { return !found_.empty(); }
  int count() const { return count_; }

 private:
  enum class Window { closed, open, bad, deferred };
  // What the comment lines after a step say it did.
  struct Expected {
    std::vector<int> result_lines;  // "# -> " lines: the first is the result
    std::string result;
    Lines lines;
    Lines sdk;                    // its "# sdk" lines, without the mark
    std::vector<int> sdk_lines;  // their lines in the file

    void clear() {
      result_lines.clear();
      result.clear();
      lines.clear();
      sdk.clear();
      sdk_lines.clear();
    }
  };
  void compare(int line, const StepOutput& output, const Expected& expected);
  void compare_sdk_calls(int line, const StepOutput& output, const Expected& expected);
  void report(int line, std::string what);

  bool recording_ = false;
  bool notes_sdk_calls_ = false;
  Window window_ = Window::closed;
  int line_ = 0;
  StepOutput output_;
  Expected expected_;
  std::map<int, Expected> deferred_;  // by the nested step's line
  std::vector<Difference> found_;
  int count_ = 0;
};

}  // namespace scenario
