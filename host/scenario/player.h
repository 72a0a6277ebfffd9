// Plays a scenario against Kestrane (through the runner stand-in) and the SDK
// stand-in, one line a step, and prints what happens: each step with its
// result, each posted async event as one line of JSON, each log line.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/runner.h"
#include "host/scenario/check.h"
#include "host/scenario/tokens.h"

namespace scenario {

class Player {
 public:
  Player(host::Runner& runner, std::ostream& out, std::ostream& err) : runner_(runner), out_(out), err_(err) {}

  // Plays every line; a bad line is reported as NAME:LINE: error: ... and
  // ends the run unless keep_going. Returns the number of bad lines.
  int play(std::istream& in, const std::string& name, bool keep_going);
  // Check mode (a recorded session, docs/recording.md): play() also compares
  // each call and fire with the comment lines after it and reports each
  // difference as NAME:LINE: difference: ..., and ends with a line that
  // counts them.
  void set_check(bool on) { check_ = on; }
  int differences() const { return checker_.count(); }
  // One line; false (with the message in error) when it is bad.
  bool step(const std::string& line, std::string& error);

 private:
  bool call(const std::vector<Token>& tokens, std::string& error);
  bool directive(const std::vector<Token>& tokens, std::string& error);
  bool event(const std::vector<Token>& tokens, std::string& error);
  // Prints the events and log lines that the last step produced.
  void flush();
  void report_differences(const std::string& name);

  host::Runner& runner_;
  std::ostream& out_;
  std::ostream& err_;
  bool check_ = false;
  Checker checker_;
  StepOutput last_;  // what the last call or fire printed (none: step empty)
};

}  // namespace scenario
