// A printed game session: every export call with its result, every posted
// async event as one line of JSON, every debugger line.
#pragma once

#include <cstdio>
#include <string>

#include "host/runner.h"
#include "sim/backend/sim_control.h"

namespace demo {

class Session {
 public:
  explicit Session(host::Runner& runner) : runner_(runner) {}

  template <class... Args>
  double call(const char* name, Args... args) {
    const double result = runner_.call(name, args...);
    std::printf("%s(%s) -> %s\n", name, describe(args...).c_str(), host::format_number(result).c_str());
    flush();
    return result;
  }
  template <class... Args>
  std::string call_text(const char* name, Args... args) {
    const std::string result = runner_.call_text(name, args...);
    std::printf("%s(%s) -> \"%s\"\n", name, describe(args...).c_str(), result.c_str());
    flush();
    return result;
  }
  // railFireEvents, then the events it posted.
  void fire() { call("railFireEvents"); }
  void note(const char* text) { std::printf("# %s\n", text); }
  void queue(const SimEvent& event);

 private:
  void flush();
  static std::string describe() { return ""; }
  template <class T, class... Rest>
  static std::string describe(T first, Rest... rest) {
    std::string head = one(first);
    if constexpr (sizeof...(rest) > 0) head += ", " + describe(rest...);
    return head;
  }
  static std::string one(double v) { return host::format_number(v); }
  static std::string one(int v) { return host::format_number(v); }
  static std::string one(const char* s) { return std::string("\"") + s + "\""; }

  host::Runner& runner_;
};

// Each subsystem's part of the session, in the order the game plays them.
void play_start(Session& s);
void play_player(Session& s);
void play_achievements(Session& s);
void play_stats(Session& s);
void play_leaderboards(Session& s);
void play_storage(Session& s);
void play_utils(Session& s);
void play_end(Session& s);

}  // namespace demo
