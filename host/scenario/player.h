// Plays a scenario against Kestrane (through the runner stand-in) and the SDK
// stand-in, one line a step, and prints what happens: each step with its
// result, each posted async event as one line of JSON, each log line.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/runner.h"
#include "host/scenario/tokens.h"

namespace scenario {

class Player {
 public:
  Player(host::Runner& runner, std::ostream& out, std::ostream& err) : runner_(runner), out_(out), err_(err) {}

  // Plays every line; a bad line is reported as NAME:LINE: error: ... and
  // ends the run unless keep_going. Returns the number of bad lines.
  int play(std::istream& in, const std::string& name, bool keep_going);
  // One line; false (with the message in error) when it is bad.
  bool step(const std::string& line, std::string& error);

 private:
  bool call(const std::vector<Token>& tokens, std::string& error);
  bool directive(const std::vector<Token>& tokens, std::string& error);
  bool event(const std::vector<Token>& tokens, std::string& error);
  // Prints the events and log lines that the last step produced.
  void flush();

  host::Runner& runner_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace scenario
