// railGetUserInfo: asks the users service about one user; the answer arrives
// as event 13501 and is posted by UserRailEvent as msgType 5000.
#include "core/core_state.h"
#include "core/export.h"
#include "core/rail_helper.h"
#include "core/rail_id.h"
#include "core/sdk/rail_users.h"
#include "player/player_state.h"

namespace {

// Run until the users service is kept. The listener is made and registered
// only once, so a retry after a missing service registers nothing twice.
void setup_users() {
  g_user_listener.start({rail::kEventUsersInfo});
  rail::RailFactory* factory = get_rail_factory();
  g_users_service = factory != nullptr ? factory->Users() : nullptr;
}

}  // namespace

KESTRANE_EXPORT double railGetUserInfo(const char* user_id_text) {
  return guarded(-1.0, [&] {
    if (!g_rail_initialized) return -1.0;
    if (g_users_service == nullptr) setup_users();
    if (g_users_service == nullptr) return -1.0;
    rail::RailArray<rail::RailID> users;
    users.push_back(parse_rail_id(arg_text(user_id_text)));
    const rail::RailString tag("");
    return accepted(g_users_service->RequestUsersInfo(users, tag));
  });
}
