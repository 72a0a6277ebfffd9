// Test-side conveniences over the SDK stand-in's control panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/backend/sim_control.h"

namespace simtest {

// Every SDK call so far, as the stand-in logged it.
std::vector<std::string> calls();
// Only the calls whose text starts with `prefix`.
std::vector<std::string> calls_starting(const std::string& prefix);
// The stand-in numbers objects across the whole run, so tests compare calls
// without the number: "PlayerStats#3.Release()" reads "PlayerStats.Release()".
std::string plain(const std::string& call);
// The calls from index `from` on, without object numbers, that then start with `prefix`.
std::vector<std::string> plain_calls(const std::string& prefix = "", std::size_t from = 0);
// Index of the first call with exactly this text at or after `from`, or -1.
int find_call(const std::string& text, int from = 0);
// Argument j of call i.
SimArg arg(std::uint32_t call, std::uint32_t j);
std::vector<std::string> errors();

// An SDK text of an event record.
struct Text {
  std::string data;
  bool null_buffer = false;
};

struct User {
  std::uint64_t id = 0;
  std::int32_t result = 0;
  std::uint32_t level = 0;
  Text name, avatar, third;
};

// An event to queue, described field by field; {id, result, tag} for one
// with a header only.
struct Event {
  Event(std::int32_t event_id = 0, std::int32_t event_result = 0, const std::string& event_tag = "")
      : id(event_id), result(event_result) {
    tag.data = event_tag;
  }
  std::int32_t id = 0;
  std::int32_t result = 0;
  Text tag;
  bool no_record = false;
  std::int32_t value0 = 0, value1 = 0;
  std::uint8_t flag = 0;
  Text name;
  std::vector<User> users;
};
// SDK event 2, the platform's state, with its value.
Event platform_state(std::int32_t value);
void queue(const Event& event);
// Shorthand: an event with a header only.
void queue(std::int32_t id, std::int32_t result = 0, const std::string& tag = "");

}  // namespace simtest
