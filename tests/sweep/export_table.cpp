#include "tests/sweep/export_table.h"

#include <utility>

namespace exports {

namespace {

using R = Result;

// Numbers travel as doubles and texts as const char*, as GameMaker passes them.
template <class T>
T value_as(const Value& v);
template <>
double value_as<double>(const Value& v) {
  return v.number;
}
template <>
const char* value_as<const char*>(const Value& v) {
  return v.text.c_str();
}

// The result comes back in a different register for a double (x87) and for
// a pointer (eax), so the function type must say which one it is.
template <class... A, std::size_t... I>
Outcome invoke(const Export& e, void* fn, const std::vector<Value>& args, std::index_sequence<I...>) {
  Outcome out;
  if (e.result == R::text) {
    out.text = reinterpret_cast<const char* (*)(A...)>(fn)(value_as<A>(args[I])...);
  } else {
    out.number = reinterpret_cast<double (*)(A...)>(fn)(value_as<A>(args[I])...);
  }
  return out;
}

template <class... A>
Outcome invoke(const Export& e, void* fn, const std::vector<Value>& args) {
  return invoke<A...>(e, fn, args, std::index_sequence_for<A...>{});
}

}  // namespace

const std::vector<Export>& all() {
  static const std::vector<Export> table = {
      {"RegisterCallbacks", "pppp", R::none},
      {"railInitialize", "tn", R::number},
      {"railFireEvents", "", R::none},
      {"railFinalize", "", R::none},
      // player and users
      {"railGetPlayerId", "", R::text},
      {"railPlayerLoggedIn", "", R::number},
      {"railShowFriends", "", R::number},
      {"railGetUserInfo", "t", R::number},
      // achievements
      {"railInitAcheivements", "", R::none},
      {"railGetAchieveInfo", "t", R::text},
      {"railHasAchieved", "t", R::number},
      {"railMarkAchieved", "t", R::number},
      {"railProgressAchievement", "tnn", R::number},
      {"railClearAchievement", "t", R::number},
      {"railSyncAchievement", "", R::number},
      {"railUpdateGlobalAchievements", "", R::number},
      {"railGetGlobalAchievePercent", "t", R::number},
      {"railLoadOtherAchieveInfo", "t", R::number},
      {"railHasOtherAchieved", "tt", R::number},
      {"railGetOtherAchieveInfo", "tt", R::text},
      // statistics
      {"railInitStats", "", R::none},
      {"railGetStatValue", "t", R::number},
      {"railSetStatValue", "tn", R::number},
      {"railSetStatAverage", "tn", R::number},
      {"railUpdateStats", "", R::number},
      {"railGetStatGlobalValue", "t", R::number},
      {"railGetPlayersOnline", "", R::number},
      {"railLoadOtherStatsInfo", "t", R::number},
      {"railGetOtherStatValue", "tt", R::number},
      // leaderboards
      {"railInitLeaderboards", "", R::none},
      {"railLoadLeaderboard", "t", R::number},
      {"railSetLeaderboardEntryBest", "tnt", R::number},
      {"railSetLeaderboardEntryRewrite", "tnt", R::number},
      {"railLoadLeaderboardRangePlayer", "tnnn", R::number},
      {"railLoadLeaderboardRange", "tnnn", R::number},
      {"railGetLeaderboardData", "t", R::text},
      // storage
      {"railInitStorage", "", R::none},
      {"railStorageDelete", "t", R::number},
      {"railStorageRead", "t", R::text},
      {"railStorageWrite", "ttn", R::number},
      // utilities
      {"railMarkContentDamaged", "n", R::number},
      {"railGetGamePath", "", R::text},
      {"railGetGameLaunchTime", "", R::number},
      {"railGetComputerLaunchTime", "", R::number},
      {"railGetServerTime", "", R::number},
      {"railGetGameId", "", R::text},
      {"railGetPlatformType", "", R::number},
      {"railFilterBadWords", "t", R::text},
      {"railCheckBadWords", "t", R::number},
  };
  return table;
}

Outcome call(const Export& e, void* fn, const std::vector<Value>& args) {
  const std::string kinds = e.args;
  if (fn == nullptr || args.size() != kinds.size()) return {};
  using T = const char*;
  using N = double;
  // Every argument pattern that occurs in the table.
  if (kinds.empty()) return invoke<>(e, fn, args);
  if (kinds == "n") return invoke<N>(e, fn, args);
  if (kinds == "t") return invoke<T>(e, fn, args);
  if (kinds == "tn") return invoke<T, N>(e, fn, args);
  if (kinds == "tt") return invoke<T, T>(e, fn, args);
  if (kinds == "tnn") return invoke<T, N, N>(e, fn, args);
  if (kinds == "tnt") return invoke<T, N, T>(e, fn, args);
  if (kinds == "ttn") return invoke<T, T, N>(e, fn, args);
  if (kinds == "tnnn") return invoke<T, N, N, N>(e, fn, args);
  return {};  // RegisterCallbacks
}

}  // namespace exports
