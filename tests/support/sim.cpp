#include "tests/support/sim.h"

namespace simtest {

std::vector<std::string> calls() {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < sim_call_count(); ++i) out.emplace_back(sim_call_text(i));
  return out;
}

std::vector<std::string> calls_starting(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& c : calls()) {
    // A call shorter than the prefix compares unequal, so it needs no length check.
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  }
  return out;
}

std::string plain(const std::string& call) {
  // Only the receiver's number, "Kind#n." before the operation: never a text argument's.
  const std::size_t hash = call.find('#');
  const std::size_t dot = call.find('.');
  const std::size_t open = call.find('(');
  // In Kind("a#1.b") the '#' comes before the dot, but the bracket comes before both, so the text
  // is left alone.
  if (hash == std::string::npos || dot == std::string::npos || !(hash < dot && dot < open)) return call;
  for (std::size_t i = hash + 1; i < dot; ++i) {
    if (call[i] < '0' || call[i] > '9') return call;
  }
  return call.substr(0, hash) + call.substr(dot);
}

std::vector<std::string> plain_calls(const std::string& prefix, std::size_t from) {
  std::vector<std::string> out;
  const auto all = calls();
  // from counts in the whole log, before the prefix filters it.
  for (std::size_t i = from; i < all.size(); ++i) {
    std::string c = plain(all[i]);
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(std::move(c));
  }
  return out;
}

int find_call(const std::string& text, int from) {
  const auto all = calls();
  for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < all.size(); ++i) {
    if (all[i] == text) return static_cast<int>(i);
  }
  return -1;
}

SimArg arg(std::uint32_t call, std::uint32_t j) {
  // Zeroed first, so a field that the call does not fill reads as 0.
  SimArg a{};
  sim_call_arg(call, j, &a);
  return a;
}

std::vector<std::string> errors() {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < sim_error_count(); ++i) out.emplace_back(sim_error_text(i));
  return out;
}

namespace {
// The result points into t and is valid only while t lives unchanged.
SimText to_sim(const Text& t) {
  SimText s{};
  s.data = t.data.data();
  s.length = static_cast<std::uint32_t>(t.data.size());
  s.null_buffer = t.null_buffer ? 1 : 0;
  return s;
}
}  // namespace

Event platform_state(std::int32_t value) {
  Event e(2);
  e.value0 = value;
  return e;
}

void queue(const Event& event) {
  SimEvent e{};
  e.event_id = event.id;
  e.no_record = event.no_record ? 1 : 0;
  e.result = event.result;
  e.tag = to_sim(event.tag);
  e.value0 = event.value0;
  e.value1 = event.value1;
  e.flag = event.flag;
  e.name = to_sim(event.name);
  // Must live until sim_queue_event has run, since e.users points into it.
  std::vector<SimUser> users;
  for (const User& u : event.users) {
    SimUser s{};
    s.id = u.id;
    s.result = u.result;
    s.level = u.level;
    s.name = to_sim(u.name);
    s.avatar = to_sim(u.avatar);
    s.third = to_sim(u.third);
    users.push_back(s);
  }
  e.user_count = static_cast<std::uint32_t>(users.size());
  // Taken after the loop, because push_back may move the elements.
  e.users = users.empty() ? nullptr : users.data();
  sim_queue_event(&e);
}

// The Event is a temporary that is gone once this returns, so its texts must not be needed by
// pointer afterwards.
void queue(std::int32_t id, std::int32_t result, const std::string& tag) { queue(Event(id, result, tag)); }

}  // namespace simtest
