// The check mode of the scenario runner. A recorded session (docs/recording.md)
// says after each export call and each fire what Kestrane did then, in
// comment lines: "# -> RESULT", then one "#   LINE" for each line that the
// runner prints after the step (a posted event's JSON, "log [4] ..."). The
// checker holds the step just played until those lines have been read and
// then names every way in which the replay differs from them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace scenario {

// What one call or fire did in this run, as the runner printed it.
struct StepOutput {
  std::string step;                // the call as printed before " -> ", or "fire"
  bool has_result = false;         // a call; fire has none
  std::string result;              // as printed after " -> "
  std::vector<std::string> lines;  // printed after the step, without the indent

  void clear() {
    step.clear();
    has_result = false;
    result.clear();
    lines.clear();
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
  void comment(int line, const std::string& raw);
  void settle();
  // Takes what `output` holds, and leaves it with what is left of the step
  // before (buffers to fill again).
  void played(int line, StepOutput& output);
  void played(int line, StepOutput&& output) { played(line, output); }
  // The comment lines after a bad line are its own: they are not checked.
  void bad_line();
  void deferred(int line);
  // A line of the recording that says the session cannot replay past it.
  void not_replayable(int line, const std::string& what) { report(line, what); }
  void played_deferred(int line, const StepOutput& output);

  std::vector<Difference> take();
  int count() const { return count_; }

 private:
  enum class Window { closed, open, bad, deferred };
  // What the comment lines after a step say it did.
  struct Expected {
    std::vector<int> result_lines;  // "# -> " lines: the first is the result
    std::string result;
    std::vector<std::string> lines;

    void clear() {
      result_lines.clear();
      result.clear();
      lines.clear();
    }
  };
  void compare(int line, const StepOutput& output, const Expected& expected);
  void report(int line, std::string what);

  Window window_ = Window::closed;
  int line_ = 0;
  StepOutput output_;
  Expected expected_;
  std::map<int, Expected> deferred_;  // by the nested step's line
  std::vector<Difference> found_;
  int count_ = 0;
};

}  // namespace scenario
