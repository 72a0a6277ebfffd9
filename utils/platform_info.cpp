// Facts about the game and the platform: three times and the platform type
// from the SDK, and three exports that report nothing.
#include "core/core_state.h"
#include "core/export.h"
#include "core/result_buffer.h"
#include "utils/utils_service.h"

ResultBuffer g_game_path_text;
ResultBuffer g_game_id_text;

namespace {

// -1 before initialisation or without a service; else the SDK's value as it
// comes (unsigned times stay positive, the signed type keeps its sign).
template <class Query>
double ask_utils(Query query) {
  return guarded(-1.0, [&] {
    rail::UtilsService* utils = current_utils_service();
    if (utils == nullptr) return -1.0;
    return static_cast<double>(query(*utils));
  });
}

}  // namespace

KESTRANE_EXPORT double railGetGameLaunchTime() {
  return ask_utils([](rail::UtilsService& u) { return u.GameLaunchTime(); });
}

KESTRANE_EXPORT double railGetComputerLaunchTime() {
  return ask_utils([](rail::UtilsService& u) { return u.ComputerLaunchTime(); });
}

KESTRANE_EXPORT double railGetServerTime() {
  return ask_utils([](rail::UtilsService& u) { return u.ServerTime(); });
}

KESTRANE_EXPORT double railGetPlatformType() {
  return ask_utils([](rail::UtilsService& u) { return u.PlatformType(); });
}

KESTRANE_EXPORT const char* railGetGamePath() { return g_game_path_text.clear(); }

KESTRANE_EXPORT const char* railGetGameId() { return g_game_id_text.clear(); }

// No SDK call is made for any content type, so nothing was ever reported:
// 0 for every type once initialised.
KESTRANE_EXPORT double railMarkContentDamaged(double /*content_type*/) {
  return g_rail_initialized ? 0.0 : -1.0;
}
