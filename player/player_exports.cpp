// railGetPlayerId, railPlayerLoggedIn, railShowFriends: the local player and
// the friends window.
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "player/player_state.h"

namespace {
constexpr std::int32_t kFriendsWindowOptions = 10;
}

// Reads the id afresh from a fresh factory each time rather than the id kept
// at initialisation.
KESTRANE_EXPORT const char* railGetPlayerId() {
  return guarded<const char*>("", [] {
    g_player_id_text.clear();
    if (!g_rail_initialized) return g_player_id_text.c_str();
    rail::RailFactory* factory = get_rail_factory();
    rail::PlayerService* player = factory != nullptr ? factory->Player() : nullptr;
    if (player == nullptr) return g_player_id_text.c_str();
    return g_player_id_text.set(format_rail_id(rail::query_local_id(player)));
  });
}

// Gated by the kept player service alone: it is set together with the
// initialised flag.
KESTRANE_EXPORT double railPlayerLoggedIn() {
  return guarded(-1.0, [] {
    if (g_player_service == nullptr) return -1.0;
    return static_cast<double>(g_player_service->QueryLoginState());
  });
}

KESTRANE_EXPORT double railShowFriends() {
  return guarded(-1.0, [] {
    if (!g_rail_initialized) return -1.0;
    if (g_friends_service == nullptr) {
      rail::RailFactory* factory = get_rail_factory();
      g_friends_service = factory != nullptr ? factory->Friends() : nullptr;
      // Without the service there is nothing to ask; a later call tries again.
      if (g_friends_service == nullptr) return -1.0;
    }
    const rail::RailString tag("");
    return accepted(g_friends_service->OpenFriendsWindow(kFriendsWindowOptions, tag));
  });
}
