// Plays a scenario against Kestrane (through the runner stand-in) and the SDK
// stand-in, one line a step, and prints what happens: each step with its
// result, each posted async event as one line of JSON, each log line.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/runner.h"
#include "host/scenario/check.h"
#include "host/scenario/export_call.h"
#include "host/scenario/export_table.h"
#include "host/scenario/tokens.h"
#include "host/scenario/values.h"

namespace scenario {

class Player {
 public:
  Player(host::Runner& runner, std::ostream& out, std::ostream& err);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Plays every line; a bad line is reported as NAME:LINE: error: ... and
  // ends the run unless keep_going. Returns the number of bad lines.
  int play(std::istream& in, const std::string& name, bool keep_going);
  // Check mode (a recorded session, docs/recording.md): play() also compares
  // each call and fire with the comment lines after it and reports each
  // difference as NAME:LINE: difference: ..., and ends with a line that
  // counts them.
  void set_check(bool on) { check_ = on; }
  // Strict: what is otherwise a note fails the run: a recording cut short
  // (no end line) or one that cannot replay past a point, and a refused
  // railUseDevBackend (in check mode, one the recording does not say came
  // is a difference anyway). With check mode each is a difference; without,
  // an error line that does not stop the run.
  void set_strict(bool on) { strict_ = on; }
  int differences() const { return checker_.count(); }
  // The differences and, without check mode, the strict errors.
  int failures() const { return checker_.count() + strict_errors_; }
  // One line; false (with the message in error) when it is bad.
  bool step(std::string_view line, std::string& error);

 private:
  // Takes the texts of its argument tokens; `args` is room for the arguments.
  bool call(std::vector<Token>& tokens, std::vector<CallArg>& args, std::string& error);
  // The export's symbol in the loaded library, looked up once a play.
  void* symbol(const ExportInfo& info);
  // A step that plays inside the next call or fire: "nested N STEP".
  bool nested(std::string_view line, std::string& error);
  // The call or fire about to play: the nested steps waiting for it, and
  // the lines of what it printed so far.
  void begin_step();
  void end_step();
  // Inside the host's callback, each time an event has been posted.
  static void on_post(void* player);
  void play_nested(std::uint32_t post);
  void take_output(Lines& lines);
  void dev_backend_refused(const std::string& log_line);
  bool directive(const std::vector<Token>& tokens, std::string& error);
  // Prints a directive as its tokens write it.
  void echo(const std::vector<Token>& tokens);
  bool event(const std::vector<Token>& tokens, std::string& error);
  // Prints printed_ (the call and its result, or nothing), then the events
  // and log lines that the last step produced (each a few lines at once).
  void flush();
  void report_error(int line, const std::string& error);
  // What --strict does not let pass.
  void strict_failure(int line, const std::string& what);
  void report_differences(const std::string& name);

  host::Runner& runner_;
  std::ostream& out_;
  std::ostream& err_;
  bool check_ = false;
  bool strict_ = false;
  std::uint32_t objects_before_ = 0;  // the stand-in's objects made before this play (check mode)
  int strict_errors_ = 0;
  Checker checker_;
  StepOutput last_;  // what the last call or fire printed (none: step empty)

  struct Nested {
    std::uint32_t post;  // played while the host posts this event of the step
    std::string line;
    int number;  // its line in the file
  };
  struct Playing {
    std::vector<Nested> nested;
    std::uint32_t posts = 0;
    Lines lines;  // printed so far, before nested steps played
    Lines sdk;    // its SDK calls so far (check mode)
  };
  std::string name_;             // the file's, for messages
  int line_ = 0;                 // the line being played
  int bad_ = 0;
  bool stop_ = false;            // a bad line ends the run
  bool keep_going_ = false;
  std::vector<Nested> waiting_;  // nested steps read, for the next call or fire
  std::vector<Playing> playing_;  // the calls and fires playing, innermost last
  struct Symbol {
    bool looked_up = false;
    void* at = nullptr;
  };
  std::vector<Symbol> symbols_;  // by the export's row in the table
  struct Room {
    std::vector<Token> tokens;
    std::vector<CallArg> args;
  };
  std::deque<Room> rooms_;  // one for each step playing (a deque: they stay put)
  std::vector<Value> values_;  // a directive's
  std::string echo_;
  std::string printed_;  // what a call or fire prints, written at once
  std::size_t depth_ = 0;
};

}  // namespace scenario
