// Posting an asynchronous event to the host: a new map with "id", "msgType",
// "msgValue" and the message type's extra keys in order, then event type 70.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// One extra key of an event map: a number or a text (copied before posting).
struct EventExtra {
  static EventExtra number(const char* key, double value) { return {key, value, {}, false}; }
  static EventExtra text(const char* key, std::string_view value) { return {key, 0, value, true}; }

  const char* key;
  double number_value;
  std::string_view text_value;
  bool is_text;
};

// Posts nothing while no callbacks are registered.
void post_event(double msg_type, double msg_value, std::initializer_list<EventExtra> extras = {});
