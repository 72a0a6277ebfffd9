// The session's player part: the player's id and login state, the friends
// window, and a user's information answered by event 13501 (msgType 5000).
#include <cstring>

#include "host/demo/session.h"

namespace demo {

namespace {

SimText text(const char* s) {
  SimText t{};
  t.data = s;
  t.length = static_cast<std::uint32_t>(std::strlen(s));
  return t;
}

}  // namespace

void play_player(Session& s) {
  s.note("the local player: id and login state");
  s.call_text("railGetPlayerId");
  s.call("railPlayerLoggedIn");

  s.note("the friends window opens");
  s.call("railShowFriends");

  s.note("a user's information is asked for and answered");
  s.call("railGetUserInfo", "076561198000000077");
  SimUser user{};
  user.id = 76561198000000077ull;
  user.level = 4000000000u;
  user.name = text("Wren");
  user.avatar = text("https://avatars.example/wren.png");
  user.third = text("wren@example.com");
  SimEvent info{};
  info.event_id = 13501;
  info.user_count = 1;
  info.users = &user;
  s.queue(info);
  s.fire();
}

}  // namespace demo
