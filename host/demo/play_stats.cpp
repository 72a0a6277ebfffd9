// The session's statistics: set up and loaded, a value read, set and stored,
// a global value, the players online, and a friend's statistics.
#include <cstring>

#include "host/demo/session.h"

namespace demo {

namespace {

SimEvent answer(std::int32_t id, const char* tag = "") {
  SimEvent e{};
  e.event_id = id;
  e.tag.data = tag;
  e.tag.length = static_cast<std::uint32_t>(std::strlen(tag));
  return e;
}

}  // namespace

void play_stats(Session& s) {
  s.note("statistics are set up; both loads are answered");
  s.call("railInitStats");
  s.queue(answer(2001));
  s.queue(answer(2004));
  s.fire();

  s.note("a statistic is read, set, averaged and stored");
  sim_answer_f64("PlayerStats.GetStatValue", 12);
  s.call("railGetStatValue", "kills");
  s.call("railSetStatValue", "kills", 13);
  s.call("railSetStatAverage", "speed", 2.5);
  s.call("railUpdateStats");
  s.queue(answer(2002));
  s.fire();

  s.note("a global statistic and the players online");
  sim_answer_f64("GlobalStats.GetGlobalStatValue", 987654);
  s.call("railGetStatGlobalValue", "kills");
  s.call("railGetPlayersOnline");
  SimEvent counts = answer(2003);
  counts.value0 = 1234;
  counts.value1 = 56789;
  s.queue(counts);
  s.fire();

  s.note("a friend's statistics are loaded and read");
  s.call("railLoadOtherStatsInfo", "0076561198000000077");
  s.queue(answer(2001, "0076561198000000077"));
  s.fire();
  sim_answer_f64("PlayerStats.GetStatValue", 40);
  s.call("railGetOtherStatValue", "0076561198000000077", "kills");
}

}  // namespace demo
