#include "sim/backend/model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "core/platform/platform.h"
#include "core/scenario_text.h"

namespace sim {

namespace {

constexpr std::int32_t kFailed = 1;  // the model's result code of a failure

std::int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint64_t wall_ms() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

std::string text_arg(const SimArg* args, std::uint32_t nargs, std::uint32_t i) {
  if (i >= nargs || args[i].data == nullptr) return {};
  std::uint32_t n = 0;
  while (n < args[i].count && args[i].data[n] != '\0') ++n;
  return std::string(args[i].data, n);
}

void answer_flag(SimAnswer& out, bool value) {
  out.flag = value ? 1 : 0;
  out.has_flag = 1;
}

void answer_f64(SimAnswer& out, double value) {
  out.f64 = value;
  out.has_f64 = 1;
}

// The two word-filter exports make one and the same SDK call: each call of
// either counts for both.
std::string_view counted_as(std::string_view export_name) {
  return export_name == "railCheckBadWords" ? std::string_view("railFilterBadWords") : export_name;
}

// The next mean of `count` values, one more fed: without overflow, whatever
// the values' size (their difference may not be a double).
double next_mean(double mean, double value, std::uint64_t count) {
  if (count == 1) return value;
  const double n = static_cast<double>(count);
  const double step = value - mean;
  return std::isinf(step) && !std::isinf(value) && !std::isinf(mean) ? mean - mean / n + value / n : mean + step / n;
}

void users_event(QueuedEvent& e, std::uint64_t id, std::int32_t result, const UserInfo* user) {
  SimUser u{};
  u.id = id;
  u.result = result;
  u.level = user != nullptr ? user->level : 0;
  e.users.push_back(u);
  e.user_texts.push_back(user != nullptr ? user->name : "");
  e.user_texts.push_back(user != nullptr ? user->avatar : "");
  e.user_texts.push_back("");
}

// What was stored over the profile's values, for the names the profile
// holds: what it no longer holds stays stored, unused.
template <class Value>
void take_stored(std::map<std::string, Value>& values, const std::map<std::string, Value>& stored) {
  for (const auto& [name, v] : stored) {
    auto it = values.find(name);
    if (it != values.end()) it->second = v;
  }
}

// The names changed since the last store written into their part under the
// lock; forgotten once kept.
template <class Part, class Value>
bool store_changed(StateStore& store, const std::string& part_name, const char* what,
                   std::map<std::string, Value> Part::*member, std::map<std::string, Value>& values,
                   std::set<std::string>& changed) {
  if (changed.empty()) return true;
  const bool kept = store.update<Part>(part_name, what, [&](Part& part) {
    for (const std::string& name : changed) (part.*member)[name] = values[name];
    return true;
  });
  if (kept) changed.clear();
  return kept;
}

}  // namespace

Model::Model(Profile profile, bool manual_clock, std::string state_folder_override)
    : p_(std::move(profile)),
      manual_clock_(manual_clock),
      state_folder_override_(std::move(state_folder_override)),
      real_start_ms_(steady_ms()),
      filter_(p_.bad_words),
      store_(std::make_unique<StateStore>(StateStore::Where::none, std::wstring())) {
  server_time_at_start_ =
      p_.server_time ? *p_.server_time : static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
  // One copy of the platform's data: the boards and the words live on in
  // their own forms.
  for (auto& [name, board] : p_.boards) boards_.emplace(name, Board(std::move(board)));
  p_.boards.clear();
  p_.bad_words = {};
  friends_.push_back(p_.player_id);
  for (const auto& [id, user] : p_.users) {
    if (user.is_friend) friends_.push_back(id);
  }
}

std::uint64_t Model::now_ms() const {
  if (manual_clock_) return manual_now_;
  const std::int64_t d = steady_ms() - real_start_ms_;
  return d > 0 ? static_cast<std::uint64_t>(d) : 0;
}

void Model::wait_ms(std::uint32_t ms) {
  if (manual_clock_) {
    advance_ms(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

bool Model::unavailable(std::uint64_t at) const { return !p_.logged_in || (s_.offline_at && at >= *s_.offline_at); }

void Model::export_called(std::string_view name) {
  const std::string_view counter = counted_as(name);
  auto it = s_.calls.find(counter);
  if (it == s_.calls.end()) it = s_.calls.emplace(std::string(counter), 0).first;
  ++it->second;
  s_.current = &it->first;
}

Model::Decision Model::decide(std::string_view export_name) const {
  const std::string_view counter = counted_as(export_name);
  auto c = s_.calls.find(counter);
  const std::uint32_t n = c != s_.calls.end() ? c->second : 0;
  auto hits = [&](const std::map<std::string, Fault>& faults) {
    for (const std::string_view name : {counter, counter == "railFilterBadWords" ? std::string_view("railCheckBadWords")
                                                                                : std::string_view()}) {
      auto f = faults.find(std::string(name));
      if (f != faults.end() && f->second.hits(n)) return true;
    }
    return false;
  };
  Decision d;
  d.fail = hits(p_.fail);
  d.never = hits(p_.never_answer);
  return d;
}

void Model::schedule(const Decision& d, Maker make, std::uint64_t delay_ms) {
  if (d.never) return;  // accepted, and never answered
  s_.pending.push_back({now_ms() + delay_ms, s_.order++, d.fail, std::move(make)});
  std::push_heap(s_.pending.begin(), s_.pending.end(), &Pending::later);
}

void Model::deliver_due(std::deque<QueuedEvent>& firing) {
  const std::uint64_t now = now_ms();
  while (!s_.pending.empty() && s_.pending.front().due <= now) {
    std::pop_heap(s_.pending.begin(), s_.pending.end(), &Pending::later);
    Pending p = std::move(s_.pending.back());
    s_.pending.pop_back();
    firing.emplace_back();
    QueuedEvent& e = firing.back();
    // Whether the platform can answer is decided when the answer comes.
    p.make(e, p.fail || unavailable(p.due));
    e.event.user_count = static_cast<std::uint32_t>(e.users.size());
    point_texts(e);
  }
}

void Model::object_created(std::uint32_t object) {
  if (!s_.next_object) return;
  s_.objects[object] = std::move(*s_.next_object);
  s_.next_object.reset();
}

void Model::object_released(std::uint32_t object) { s_.objects.erase(object); }

Model::Bound* Model::bound(std::uint32_t object) {
  auto it = s_.objects.find(object);
  return it != s_.objects.end() ? &it->second : nullptr;
}

void Model::say_once(const std::string& message) {
  if (said_.insert(message).second) dev_log(message);
}

bool Model::known_or_said(bool known, const char* export_name, const std::string& name, const char* section) {
  if (!known) say_once(std::string(export_name) + ": " + scenario_text::quote(name) + " is no [" + section + "] of the profile " + p_.path);
  return known;
}

void Model::answer_text(SimAnswer& out, std::string_view text) {
  answer_text_.assign(text);
  out.text = answer_text_.data();
  out.text_len = static_cast<std::uint32_t>(answer_text_.size());
  out.has_text = 1;
}

void Model::schedule_load(const Decision& d, std::uint32_t object, std::string tag, std::int32_t event_id, bool exists,
                          std::function<void()> loaded) {
  schedule(d, [this, object, tag = std::move(tag), event_id, exists, loaded = std::move(loaded)](QueuedEvent& e,
                                                                                                 bool failed) {
    e.event.event_id = event_id;
    e.event.result = failed || !exists ? kFailed : 0;
    e.tag = tag;
    Bound* b = bound(object);
    if (b == nullptr || e.event.result != 0) return;
    if (loaded) loaded();
    b->loaded = true;
  });
}

void Model::answer(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  s_.next_object.reset();
  const std::string_view kind = call.kind;
  if (kind.empty()) {
    entry_point(call, args, nargs, out);
  } else if (kind == "RailFactory") {
    out.null_object = 0;  // every service is there
  } else if (kind == "PlayerService" || kind == "UsersService" || kind == "FriendsService") {
    player_call(call, args, nargs, out);
  } else if (kind == "AchievementService" || kind == "PlayerAchievements" || kind == "GlobalAchievements") {
    achievement_call(call, args, nargs, out);
  } else if (kind == "StatisticService" || kind == "PlayerStats" || kind == "GlobalStats") {
    statistic_call(call, args, nargs, out);
  } else if (kind == "LeaderboardService" || kind == "LeaderboardHandle" || kind == "LeaderboardEntries") {
    leaderboard_call(call, args, nargs, out);
  } else if (kind == "StorageService" || kind == "StorageFile") {
    storage_call(call, args, nargs, out);
  } else if (kind == "UtilsService") {
    utils_call(call, args, nargs, out);
  }
}

void Model::entry_point(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  if (op == "RailNeedRestartAppForCheckingEnvironment") {
    s_.game_id = nargs > 0 ? args[0].u64 : 0;
    // Started for another game than the profile's, the platform restarts it.
    const bool other_game = p_.game_id && *p_.game_id != s_.game_id;
    if (other_game) {
      say_once("railInitialize: the game's id " + std::to_string(s_.game_id) + " is not the profile's " +
               std::to_string(*p_.game_id) + " ([game] id in " + p_.path + "): the platform asks for a restart (-3)");
    }
    answer_flag(out, p_.restart || other_game);
  } else if (op == "RailInitialize") {
    const bool ok = !decide("railInitialize").fail;
    answer_flag(out, ok);
    if (!ok || s_.initialized) return;
    s_.initialized = true;
    s_.initialized_at = now_ms();
    store_ = make_store();
    if (p_.offline_after_s) {
      s_.offline_at = s_.initialized_at + std::uint64_t{*p_.offline_after_s} * 1000;
      schedule({}, [](QueuedEvent& e, bool) {
        e.event.event_id = 2;
        e.event.value0 = kOfflineState;
      }, std::uint64_t{*p_.offline_after_s} * 1000);
    }
  }
}

void Model::player_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  if (op == "AlreadyLoggedIn") {
    answer_flag(out, p_.logged_in);
  } else if (op == "GetRailID") {
    out.u64 = p_.player_id;
  } else if (op == "AsyncShowFriendsWindow") {
    const bool fail = decide("railShowFriends").fail;
    out.result = fail || unavailable(now_ms()) ? kFailed : 0;
  } else if (op == "AsyncGetUsersInfo") {
    std::vector<std::uint64_t> ids;
    const std::uint32_t count = nargs > 0 ? args[0].u32 : 0;
    for (std::uint32_t i = 1; i <= count && i + 1 < nargs; ++i) ids.push_back(args[i].u64);
    const std::string tag = nargs > 0 ? text_arg(args, nargs, nargs - 1) : "";
    const Decision d = decide("railGetUserInfo");
    schedule(d, [this, ids, tag, fault = d.fail](QueuedEvent& e, bool failed) {
      e.event.event_id = 13501;
      e.tag = tag;
      // Offline, the request itself fails; a fault fails each user's answer.
      if (failed && !fault) {
        e.event.result = kFailed;
        return;
      }
      for (const std::uint64_t id : ids) {
        const UserInfo* user = id == p_.player_id ? &p_.player : nullptr;
        auto other = p_.users.find(id);
        if (other != p_.users.end()) user = &other->second;
        users_event(e, id, fault || user == nullptr ? kFailed : 0, fault ? nullptr : user);
      }
    });
  }
}

void Model::load_achievements() {
  s_.achievements.clear();
  s_.changed_achievements.clear();
  for (const auto& [name, a] : p_.achievements) s_.achievements[name] = {a.unlocked, a.progress, a.max};
  AchievementsPart stored;
  if (store_->read(achievements_part(p_.player_id), stored) == StateStore::Read::ok)
    take_stored(s_.achievements, stored.achievements);
}

bool Model::store_achievements() {
  return store_changed(*store_, achievements_part(p_.player_id), "railSyncAchievement", &AchievementsPart::achievements,
                       s_.achievements, s_.changed_achievements);
}

void Model::achievement_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  const std::string name = text_arg(args, nargs, 0);
  if (call.kind == "AchievementService") {
    if (op == "CreatePlayerAchievement") {
      Bound b;
      b.kind = "PlayerAchievements";
      b.player = nargs > 0 ? args[0].u64 : 0;
      bind_next(std::move(b));
    } else if (op == "GetGlobalAchievement") {
      Bound b;
      b.kind = "GlobalAchievements";
      bind_next(std::move(b));
    }
    return;
  }
  Bound* self = bound(call.object);
  out.result = kFailed;  // unless answered below
  if (self == nullptr) return;
  auto a = p_.achievements.find(name);
  const bool known = a != p_.achievements.end();
  if (call.kind == "GlobalAchievements") {
    if (op == "AsyncRequestAchievement") {
      // The set-up asks for the global percentages right after the player's,
      // in the same call of railInitAcheivements.
      const bool in_setup = s_.current != nullptr && *s_.current == "railInitAcheivements";
      schedule_load(decide(in_setup ? "railInitAcheivements" : "railUpdateGlobalAchievements"), call.object,
                    text_arg(args, nargs, 0), 2103, true);
      out.result = 0;
    } else if (op == "GetGlobalAchievedPercent") {
      if (self->loaded && known_or_said(known, "railGetGlobalAchievePercent", name, "achievement")) {
        answer_f64(out, a->second.global_percent);
        out.result = 0;
      }
    } else if (op == "GetAchievementCount") {
      out.result = static_cast<std::int32_t>(p_.achievements.size());
    }
    return;
  }
  // PlayerAchievements: the local player's, or another user's.
  const bool local = self->player == p_.player_id;
  if (op == "AsyncRequestAchievement") {
    std::string tag = text_arg(args, nargs, 0);
    const Decision d = decide(tag.empty() ? "railInitAcheivements" : "railLoadOtherAchieveInfo");
    std::function<void()> loaded;
    if (local) loaded = [this] { load_achievements(); };
    schedule_load(d, call.object, std::move(tag), 2101, known_player(self->player), std::move(loaded));
    out.result = 0;
  } else if (op == "HasAchieved") {
    if (!self->loaded || !known_or_said(known, local ? "railHasAchieved" : "railHasOtherAchieved", name, "achievement"))
      return;
    answer_flag(out, local ? s_.achievements[name].unlocked
                           : p_.users.count(self->player) != 0 && p_.users.at(self->player).achieved.count(name) != 0);
    out.result = 0;
  } else if (op == "GetAchievementInfo") {
    if (!self->loaded || !known_or_said(known, local ? "railGetAchieveInfo" : "railGetOtherAchieveInfo", name, "achievement"))
      return;
    answer_text(out, a->second.info);
    out.result = 0;
  } else if (op == "MakeAchievement" || op == "CancelAchievement" || op == "AsyncTriggerAchievementProgress") {
    const char* export_name = op == "MakeAchievement"     ? "railMarkAchieved"
                              : op == "CancelAchievement" ? "railClearAchievement"
                                                          : "railProgressAchievement";
    if (decide(export_name).fail || !local || !self->loaded || !known_or_said(known, export_name, name, "achievement"))
      return;
    StoredAchievement& info = s_.achievements[name];
    if (op == "MakeAchievement") {
      info.unlocked = true;
    } else if (op == "CancelAchievement") {
      info.unlocked = false;
      info.progress = 0;
    } else {
      info.progress = nargs > 1 ? args[1].u32 : 0;
      info.max = nargs > 2 ? args[2].u32 : 0;
      if (info.max > 0 && info.progress >= info.max) info.unlocked = true;
    }
    s_.changed_achievements.insert(name);
    out.result = 0;
  } else if (op == "AsyncStoreAchievement") {
    const std::string tag = text_arg(args, nargs, 0);
    const bool can = local && self->loaded;
    schedule(decide("railSyncAchievement"), [this, tag, can](QueuedEvent& e, bool failed) {
      e.event.event_id = 2102;
      e.event.result = failed || !can || !store_achievements() ? kFailed : 0;
      e.tag = tag;
    });
    out.result = 0;
  } else if (op == "GetRailID") {
    out.result = 0;
  }
}

void Model::load_stats() {
  s_.stats.clear();
  s_.changed_stats.clear();
  for (const auto& [name, st] : p_.stats) s_.stats[name] = {st.value, 0};
  StatsPart stored;
  if (store_->read(stats_part(p_.player_id), stored) == StateStore::Read::ok) take_stored(s_.stats, stored.stats);
}

bool Model::store_stats() {
  return store_changed(*store_, stats_part(p_.player_id), "railUpdateStats", &StatsPart::stats, s_.stats,
                       s_.changed_stats);
}

void Model::statistic_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  const std::string name = text_arg(args, nargs, 0);
  if (call.kind == "StatisticService") {
    if (op == "CreatePlayerStats") {
      Bound b;
      b.kind = "PlayerStats";
      b.player = nargs > 0 ? args[0].u64 : 0;
      bind_next(std::move(b));
    } else if (op == "GetGlobalStats") {
      Bound b;
      b.kind = "GlobalStats";
      bind_next(std::move(b));
    } else if (op == "AsyncGetNumberOfPlayer") {
      const std::string tag = text_arg(args, nargs, 0);
      schedule(decide("railGetPlayersOnline"), [this, tag](QueuedEvent& e, bool failed) {
        e.event.event_id = 2003;
        e.event.result = failed ? kFailed : 0;
        e.tag = tag;
        if (failed) return;
        e.event.value0 = p_.players_online;
        e.event.value1 = p_.players_offline;
      });
      out.result = 0;
    }
    return;
  }
  Bound* self = bound(call.object);
  out.result = kFailed;
  if (self == nullptr) return;
  auto st = p_.stats.find(name);
  const bool known = st != p_.stats.end();
  if (call.kind == "GlobalStats") {
    if (op == "AsyncRequestGlobalStats") {
      schedule_load(decide("railInitStats"), call.object, text_arg(args, nargs, 0), 2004, true);
      out.result = 0;
    } else if (op == "GetGlobalStatValue") {
      if (!self->loaded || !known_or_said(known, "railGetStatGlobalValue", name, "stat")) return;
      answer_f64(out, st->second.global);
      out.result = 0;
    } else if (op == "GetStatCount") {
      out.result = static_cast<std::int32_t>(p_.stats.size());
    }
    return;
  }
  const bool local = self->player == p_.player_id;
  if (op == "AsyncRequestStats") {
    std::string tag = text_arg(args, nargs, 0);
    const Decision d = decide(tag.empty() ? "railInitStats" : "railLoadOtherStatsInfo");
    std::function<void()> loaded;
    if (local) loaded = [this] { load_stats(); };
    schedule_load(d, call.object, std::move(tag), 2001, known_player(self->player), std::move(loaded));
    out.result = 0;
  } else if (op == "GetStatValue") {
    if (!self->loaded || !known_or_said(known, local ? "railGetStatValue" : "railGetOtherStatValue", name, "stat")) return;
    double value = 0;
    if (local) {
      value = s_.stats[name].value;
    } else {
      const UserInfo& u = p_.users.at(self->player);
      auto v = u.stats.find(name);
      if (v != u.stats.end()) value = v->second;
    }
    answer_f64(out, value);
    out.result = 0;
  } else if (op == "SetStatValue" || op == "UpdateAverageStatValue") {
    const bool set = op == "SetStatValue";
    const char* export_name = set ? "railSetStatValue" : "railSetStatAverage";
    if (decide(export_name).fail || !local || !self->loaded || !known_or_said(known, export_name, name, "stat")) return;
    const double v = nargs > 1 ? args[1].f64 : 0;
    StoredStat& stat = s_.stats[name];
    if (set) {
      stat.value = v;
      stat.count = 0;
    } else {
      // The mean of the values fed since the statistic was last set.
      if (stat.count < UINT64_MAX) ++stat.count;
      stat.value = next_mean(stat.value, v, stat.count);
    }
    s_.changed_stats.insert(name);
    out.result = 0;
  } else if (op == "AsyncStoreStats") {
    const std::string tag = text_arg(args, nargs, 0);
    const bool can = local && self->loaded;
    schedule(decide("railUpdateStats"), [this, tag, can](QueuedEvent& e, bool failed) {
      e.event.event_id = 2002;
      e.event.result = failed || !can || !store_stats() ? kFailed : 0;
      e.tag = tag;
    });
    out.result = 0;
  } else if (op == "GetRailID") {
    out.result = 0;
  }
}

void Model::refresh(const std::string& name, Board& board) {
  BoardPart stored;
  const StateStore::Read read = store_->read(board_part(name), stored);
  // A part of another name (the names' hashes met) is no part of this board.
  if (read == StateStore::Read::none || (read == StateStore::Read::ok && stored.board != name)) stored.uploads.clear();
  if (read != StateStore::Read::not_kept) board.apply(stored.uploads);
}

bool Model::upload(const std::string& name, std::int32_t kind, double score, const std::string& extra_info,
                   const char* what) {
  Board& board = boards_.at(name);
  std::map<std::uint64_t, StoredUpload> kept;
  bool changed = false;
  const bool ok = store_->update<BoardPart>(board_part(name), what, [&](BoardPart& part) {
    if (part.board != name) part = BoardPart{name, {}};
    // Every instance's scores as they are now, the player's own among them.
    board.apply(part.uploads);
    const std::size_t mine = board.rank_of(p_.player_id);
    // Best (kind 2) keeps a score that is not beaten; Rewrite (1) replaces it.
    if (kind == 2 && mine != Board::npos && !board.better(score, board.score_at(mine))) return false;
    std::uint64_t last = 0;
    for (const auto& [player, u] : part.uploads) last = std::max(last, u.set);
    part.uploads[p_.player_id] = {score, extra_info, std::max(wall_ms(), last + 1)};
    kept = part.uploads;
    changed = true;
    return true;
  });
  if (ok && changed) board.apply(kept);
  return ok;
}

void Model::fetch(Bound& entries, const Board& board, std::uint64_t player, std::int32_t kind, std::int32_t start,
                  std::int32_t end, bool around_player) const {
  entries.held.clear();
  // Kind 1 (scope 0): every player; any other: the player and the friends,
  // with their ranks on the whole board.
  const bool everyone = kind == 1;
  std::vector<std::size_t> ranks;
  if (!everyone) {
    for (const std::uint64_t id : friends_) {
      const std::size_t r = board.rank_of(id);
      if (r != Board::npos) ranks.push_back(r);
    }
    std::sort(ranks.begin(), ranks.end());
  }
  const std::int64_t count = static_cast<std::int64_t>(everyone ? board.size() : ranks.size());
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (around_player) {
    // Ranks from start to end around the player's own: -2 to 2, two either side.
    const std::size_t own = board.rank_of(player);
    if (own == Board::npos) return;
    const std::int64_t at =
        everyone ? static_cast<std::int64_t>(own) : std::lower_bound(ranks.begin(), ranks.end(), own) - ranks.begin();
    first = at + start;
    last = at + end;
  } else {
    first = std::int64_t{start} - 1;  // ranks count from 1
    last = std::int64_t{end} - 1;
  }
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, count - 1);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::size_t r = everyone ? static_cast<std::size_t>(k) : ranks[static_cast<std::size_t>(k)];
    entries.held.emplace_back(board.at(r), static_cast<std::int32_t>(std::min<std::size_t>(r + 1, INT32_MAX)));
  }
}

void Model::leaderboard_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  if (call.kind == "LeaderboardService") {
    if (op == "OpenLeaderboard") {
      Bound b;
      b.kind = "LeaderboardHandle";
      b.name = text_arg(args, nargs, 0);
      bind_next(std::move(b));
    } else if (op == "GetLeaderboardCount") {
      out.result = static_cast<std::int32_t>(boards_.size());
    }
    return;
  }
  Bound* self = bound(call.object);
  out.result = kFailed;
  if (self == nullptr) return;
  const std::string name = self->name;
  auto found = boards_.find(name);
  const bool exists = found != boards_.end();
  if (call.kind == "LeaderboardHandle") {
    if (op == "AsyncGetLeaderboard") {
      const std::string tag = text_arg(args, nargs, 0);
      if (!exists) {
        say_once("railLoadLeaderboard: " + scenario_text::quote(name) + " is no [leaderboard] of the profile " + p_.path +
                 ": answered \"does not exist\"");
      }
      schedule(decide("railLoadLeaderboard"), [name, exists, tag](QueuedEvent& e, bool failed) {
        e.event.event_id = 2201;
        e.event.result = failed ? kFailed : 0;
        e.tag = tag;
        e.name = name;
        // A name the profile does not hold: the platform has no such leaderboard.
        e.event.flag = !failed && exists ? 1 : 0;
      });
      out.result = 0;
    } else if (op == "AsyncUploadLeaderboard") {
      if (nargs < 7) return;  // no upload record
      const std::int32_t kind = args[0].i32;
      const double score = args[1].f64;
      const std::string extra = text_arg(args, nargs, 5);
      const std::string tag = text_arg(args, nargs, 6);
      const char* what = kind == 1 ? "railSetLeaderboardEntryRewrite" : "railSetLeaderboardEntryBest";
      schedule(decide(what), [this, name, exists, kind, score, extra, tag, what](QueuedEvent& e, bool failed) {
        e.event.event_id = 2203;
        e.event.result =
            failed || !exists || (kind != 1 && kind != 2) || !upload(name, kind, score, extra, what) ? kFailed : 0;
        e.tag = tag;
      });
      out.result = 0;
    } else if (op == "CreateLeaderboardEntries") {
      Bound b;
      b.kind = "LeaderboardEntries";
      b.name = name;
      bind_next(std::move(b));
      out.result = 0;
    } else if (op == "GetLeaderboardName") {
      answer_text(out, name);
      out.result = 0;
    } else if (op == "GetTotalEntriesCount") {
      out.result = exists ? static_cast<std::int32_t>(std::min<std::size_t>(found->second.size(), INT32_MAX)) : 0;
    }
    return;
  }
  // LeaderboardEntries
  if (op == "AsyncRequestLeaderboardEntries") {
    if (nargs < 6) return;
    const std::uint64_t player = args[0].u64;
    const std::int32_t kind = args[1].i32;
    const std::int32_t start = args[2].i32;
    const std::int32_t end = args[3].i32;
    const bool around = args[4].u32 != 0;
    const std::string tag = text_arg(args, nargs, 5);
    const std::uint32_t object = call.object;
    const Decision d = decide(around ? "railLoadLeaderboardRangePlayer" : "railLoadLeaderboardRange");
    schedule(d, [this, object, name, exists, player, kind, start, end, around, tag](QueuedEvent& e, bool failed) {
      e.event.event_id = 2202;
      e.event.result = failed || !exists ? kFailed : 0;
      e.tag = tag;
      Bound* b = bound(object);
      if (e.event.result != 0 || b == nullptr) return;
      Board& board = boards_.at(name);
      refresh(name, board);
      fetch(*b, board, player, kind, start, end, around);
    });
    out.result = 0;
  } else if (op == "GetEntriesCount") {
    out.u32 = static_cast<std::uint32_t>(self->held.size());
    out.result = 0;
  } else if (op == "GetLeaderboardEntry") {
    const std::uint32_t index = nargs > 0 ? args[0].u32 : 0;
    if (index >= self->held.size()) return;
    const auto& [entry, rank] = self->held[index];
    out.result = 0;
    out.u64 = entry.player;
    answer_f64(out, entry.score);
    out.i32 = rank;
    answer_text(out, entry.extra_info);
  } else if (op == "GetLeaderboardName") {
    answer_text(out, name);
    out.result = 0;
  }
}

std::optional<std::string> Model::file(const std::string& name) {
  FilePart stored;
  if (store_->read(file_part(p_.player_id, name), stored) == StateStore::Read::ok && stored.name == name) {
    if (stored.deleted) return std::nullopt;
    return std::move(stored.content);
  }
  auto it = p_.files.find(name);
  if (it == p_.files.end()) return std::nullopt;
  return it->second;
}

bool Model::store_file(const std::string& name, const std::string& content, const char* what) {
  return store_->update<FilePart>(file_part(p_.player_id, name), what, [&](FilePart& part) {
    part = FilePart{name, false, content};
    return true;
  });
}

void Model::storage_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  if (call.kind == "StorageService") {
    const std::string name = text_arg(args, nargs, 0);
    if (op == "IsFileExist") {
      answer_flag(out, file(name).has_value());
    } else if (op == "OpenFile") {
      std::optional<std::string> content;
      if (!decide("railStorageRead").fail) content = file(name);
      if (!content) {
        out.result = kFailed;
        out.null_object = 1;
        return;
      }
      Bound b;
      b.kind = "StorageFile";
      b.name = name;
      b.content = std::move(*content);
      bind_next(std::move(b));
    } else if (op == "CreateFile" || op == "CreateFileInCloud") {
      // A file that could not be kept is not created: railStorageWrite -1.
      if ((op == "CreateFile" && decide("railStorageWrite").fail) ||
          !store_->can_keep(file_part(p_.player_id, name), "railStorageWrite")) {
        out.result = kFailed;
        out.null_object = 1;
        return;
      }
      Bound b;
      b.kind = "StorageFile";
      b.name = name;
      b.writing = true;
      bind_next(std::move(b));
    } else if (op == "RemoveFile") {
      bool existed = false;
      const bool kept = !decide("railStorageDelete").fail &&
                        store_->update<FilePart>(file_part(p_.player_id, name), "railStorageDelete", [&](FilePart& part) {
                          existed = part.name == name ? !part.deleted : p_.files.count(name) != 0;
                          if (existed) part = FilePart{name, true, {}};
                          return existed;
                        });
      out.result = kept && existed ? 0 : kFailed;
    }
    return;
  }
  Bound* self = bound(call.object);
  if (self == nullptr) {
    out.result = kFailed;
    return;
  }
  if (op == "GetSize") {
    out.i32 = static_cast<std::int32_t>(std::min<std::size_t>(self->content.size(), 0x7FFFFFFF));
  } else if (op == "Read") {
    answer_text(out, self->content);
  } else if (op == "Write") {
    if (!self->writing || nargs < 1 || args[0].data == nullptr) {
      out.result = kFailed;
      return;
    }
    // Each write is stored as it comes: a failure is the write's answer.
    self->content.append(args[0].data, args[0].count);
    if (!store_file(self->name, self->content, "railStorageWrite")) {
      out.result = kFailed;
      return;
    }
    self->written = true;
    out.u32 = args[0].count;
  } else if (op == "Close") {
    // A file created and closed unwritten is empty.
    if (self->writing && !self->written) store_file(self->name, "", "railStorageWrite");
    self->writing = false;
    self->content = {};
  } else if (op == "GetFilename") {
    answer_text(out, self->name);
  }
}

void Model::utils_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string_view op = call.op;
  const std::uint64_t now = now_ms();
  const std::uint32_t since_start = static_cast<std::uint32_t>(now / 1000);
  if (op == "GetTimeCountSinceGameLaunch") {
    out.u32 = s_.initialized ? static_cast<std::uint32_t>((now - s_.initialized_at) / 1000) : 0;
  } else if (op == "GetTimeCountSinceComputerPowerOn") {
    out.u32 = p_.computer_uptime + since_start;
  } else if (op == "GetTimeFromServer") {
    out.u32 = server_time_at_start_ + since_start;
  } else if (op == "GetRailPlatformType") {
    out.i32 = p_.platform_type;
  } else if (op == "DirtyWordsFilter") {
    if (decide("railFilterBadWords").fail) {
      out.result = kFailed;
      return;
    }
    std::string text = text_arg(args, nargs, 0);
    out.i32 = filter_.filter(text);
    answer_text(out, text);
  }
}

std::wstring Model::state_folder() const {
  if (!state_folder_override_.empty()) return platform::path_from_utf8(state_folder_override_);
  if (!p_.state_folder.empty()) {
    const std::wstring folder = platform::path_from_utf8(p_.state_folder);
    if (folder.empty() || platform::is_absolute_path(folder)) return folder;
    return platform::path_from_utf8(p_.folder) + platform::path_separator() + folder;
  }
  // The player's own application data, one folder per game.
  const std::wstring game = platform::path_from_utf8(std::to_string(s_.game_id));
  std::wstring base;
#if defined(_WIN32)
  if (!platform::environment_variable(L"LOCALAPPDATA", base)) return {};
  return base + L"\\Kestrane\\dev-backend\\" + game;
#else
  if (!platform::environment_variable(L"XDG_DATA_HOME", base)) {
    if (!platform::environment_variable(L"HOME", base)) return {};
    base += L"/.local/share";
  }
  return base + L"/kestrane/dev-backend/" + game;
#endif
}

std::unique_ptr<StateStore> Model::make_store() {
  if (p_.fresh) return std::make_unique<StateStore>(StateStore::Where::memory, std::wstring());
  std::wstring folder = state_folder();
  if (folder.empty()) {
    say_once("no folder for the stored state (LOCALAPPDATA is not set): nothing the game stores is kept");
    return std::make_unique<StateStore>(StateStore::Where::none, std::wstring());
  }
  // Kestrane 0.1.0 kept everything in one state.ini, copies of the profile
  // among it: it is left as it is, unread, and said once, so that what it
  // held is not lost without a word.
  const std::wstring earlier = folder + platform::path_separator() + L"state.ini";
  std::string unread;
  if (platform::read_file(earlier, unread, 0) != platform::ReadResult::missing) {
    say_once(platform::path_to_utf8(earlier) +
             ": what an earlier Kestrane stored in it is not read (what the game stores is kept one file a part "
             "now): delete it once you no longer need it");
  }
  return std::make_unique<StateStore>(StateStore::Where::folder, std::move(folder));
}

// railFinalize then railInitialize in one process is a new session, as on the
// platform: the clock that the launch time and offline_after count on, the
// faults' counts, the answers on their way, the objects and what the game
// changed without storing go with the session that ended. The next
// RailInitialize starts the clock again and reads the stored state afresh.
void Model::shutdown() {
  const std::uint64_t game_id = s_.game_id;
  s_ = Session{};
  s_.game_id = game_id;
}

}  // namespace sim
