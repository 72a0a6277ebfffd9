#include "sim/backend/model.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace sim {

namespace {

constexpr std::int32_t kFailed = 1;  // the model's result code of a failure

std::int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string text_arg(const SimArg* args, std::uint32_t nargs, std::uint32_t i) {
  if (i >= nargs || args[i].data == nullptr) return {};
  std::uint32_t n = 0;
  while (n < args[i].count && args[i].data[n] != '\0') ++n;
  return std::string(args[i].data, n);
}

void answer_text(SimAnswer& out, const std::string& text) {
  std::string& store = state().answer_text;
  store = text;
  out.text = store.data();
  out.text_len = static_cast<std::uint32_t>(store.size());
  out.has_text = 1;
}

void answer_flag(SimAnswer& out, bool value) {
  out.flag = value ? 1 : 0;
  out.has_flag = 1;
}

void answer_f64(SimAnswer& out, double value) {
  out.f64 = value;
  out.has_f64 = 1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sensitive words of `text` (ASCII letters in any case) each replaced by
// one * a character; returns how many were found.
std::int32_t filter_words(const std::vector<std::string>& words, std::string& text) {
  std::int32_t found = 0;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t longest = 0;
    for (const std::string& w : words) {
      if (w.size() <= longest || i + w.size() > text.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < w.size() && same; ++k) same = lower(text[i + k]) == lower(w[k]);
      if (same) longest = w.size();
    }
    if (longest == 0) {
      out += text[i++];
      continue;
    }
    ++found;
    for (std::size_t k = 0; k < longest; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) out += '*';  // one per UTF-8 character
    }
    i += longest;
  }
  text = out;
  return found;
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

}  // namespace

Model::Model(Profile profile, bool manual_clock, std::string state_folder_override)
    : p_(std::move(profile)),
      manual_clock_(manual_clock),
      state_folder_override_(std::move(state_folder_override)),
      real_start_ms_(steady_ms()) {
  server_time_at_start_ =
      p_.server_time ? *p_.server_time : static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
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

bool Model::unavailable(std::uint64_t at) const { return !p_.logged_in || (offline_at_ && at >= *offline_at_); }

Model::Decision Model::decide(const std::string& export_name) {
  // The two word-filter exports make one and the same SDK call.
  const std::string counter = export_name == "railCheckBadWords" ? "railFilterBadWords" : export_name;
  const std::uint32_t n = ++calls_[counter];
  auto hits = [&](const std::map<std::string, Fault>& faults) {
    for (const std::string& name : {counter, std::string(counter == "railFilterBadWords" ? "railCheckBadWords" : "")}) {
      auto f = faults.find(name);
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
  pending_.push_back({now_ms() + delay_ms, order_++, d.fail, std::move(make)});
}

void Model::deliver_due(std::deque<QueuedEvent>& firing) {
  const std::uint64_t now = now_ms();
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) {
    firing.emplace_back();
    QueuedEvent& e = firing.back();
    // Whether the platform can answer is decided when the answer comes.
    p.make(e, p.fail || unavailable(p.due));
    e.event.user_count = static_cast<std::uint32_t>(e.users.size());
    point_texts(e);
  }
}

void Model::bind_next(Bound b) {
  // The surface makes the object right after this answer: it gets the next number.
  objects_[next_object_number()] = std::move(b);
}

Model::Bound* Model::bound(std::uint32_t object) {
  auto it = objects_.find(object);
  return it != objects_.end() ? &it->second : nullptr;
}

void Model::schedule_load(const Decision& d, std::uint32_t object, std::string tag, std::int32_t event_id,
                          bool exists) {
  schedule(d, [this, object, tag = std::move(tag), event_id, exists](QueuedEvent& e, bool failed) {
    e.event.event_id = event_id;
    e.event.result = failed || !exists ? kFailed : 0;
    e.tag = tag;
    if (Bound* b = bound(object); b != nullptr && e.event.result == 0) b->loaded = true;
  });
}

void Model::request_player_data(const CallRecord& call, const Bound& self, std::string tag, const char* setup_export,
                                const char* other_export, std::int32_t event_id, std::optional<Decision>& setup) {
  const Decision d = decide(tag.empty() ? setup_export : other_export);
  if (tag.empty()) setup = d;
  schedule_load(d, call.object, std::move(tag), event_id, known_player(self.player));
}

void Model::answer(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& kind = call.kind;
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
  const std::string& op = call.op;
  if (op == "RailNeedRestartAppForCheckingEnvironment") {
    game_id_ = nargs > 0 ? args[0].u64 : 0;
    // Started for another game than the profile's, the platform restarts it.
    answer_flag(out, p_.restart || (p_.game_id && *p_.game_id != game_id_));
  } else if (op == "RailInitialize") {
    const bool ok = !decide("railInitialize").fail;
    answer_flag(out, ok);
    if (!ok || initialized_) return;
    initialized_ = true;
    initialized_at_ = now_ms();
    load_stored();
    if (p_.offline_after_s) {
      offline_at_ = initialized_at_ + std::uint64_t{*p_.offline_after_s} * 1000;
      pending_.push_back({*offline_at_, order_++, false, [](QueuedEvent& e, bool) {
                            e.event.event_id = 2;
                            e.event.value0 = kOfflineState;
                          }});
    }
  }
}

void Model::player_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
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

void Model::achievement_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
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
  if (self == nullptr) {
    out.result = kFailed;
    return;
  }
  out.result = kFailed;  // unless answered below
  if (call.kind == "GlobalAchievements") {
    if (op == "AsyncRequestAchievement") {
      // The set-up requests the global percentages right after the player's.
      Decision d;
      if (self->requests++ == 0) {
        d = achievements_setup_ ? *achievements_setup_ : decide("railInitAcheivements");
        achievements_setup_.reset();
      } else {
        d = decide("railUpdateGlobalAchievements");
      }
      schedule_load(d, call.object, text_arg(args, nargs, 0), 2103, true);
      out.result = 0;
    } else if (op == "GetGlobalAchievedPercent") {
      auto a = p_.achievements.find(name);
      if (self->loaded && a != p_.achievements.end()) {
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
  auto a = p_.achievements.find(name);
  const bool known = a != p_.achievements.end();
  if (op == "AsyncRequestAchievement") {
    request_player_data(call, *self, text_arg(args, nargs, 0), "railInitAcheivements", "railLoadOtherAchieveInfo", 2101,
                        achievements_setup_);
    out.result = 0;
  } else if (op == "HasAchieved") {
    if (!self->loaded || !known) return;
    bool achieved = a->second.unlocked;
    if (!local) achieved = p_.users.count(self->player) != 0 && p_.users.at(self->player).achieved.count(name) != 0;
    answer_flag(out, achieved);
    out.result = 0;
  } else if (op == "GetAchievementInfo") {
    if (!self->loaded || !known) return;
    answer_text(out, a->second.info);
    out.result = 0;
  } else if (op == "MakeAchievement" || op == "CancelAchievement" || op == "AsyncTriggerAchievementProgress") {
    const bool make = op == "MakeAchievement";
    const bool fail =
        decide(make ? "railMarkAchieved" : op == "CancelAchievement" ? "railClearAchievement" : "railProgressAchievement")
            .fail;
    if (fail || !local || !self->loaded || !known) return;
    AchievementInfo& info = a->second;
    if (make) {
      info.unlocked = true;
    } else if (op == "CancelAchievement") {
      info.unlocked = false;
      info.progress = 0;
    } else {
      info.progress = nargs > 1 ? args[1].u32 : 0;
      info.max = nargs > 2 ? args[2].u32 : 0;
      if (info.max > 0 && info.progress >= info.max) info.unlocked = true;
    }
    out.result = 0;
  } else if (op == "AsyncStoreAchievement") {
    const Decision d = decide("railSyncAchievement");
    const std::string tag = text_arg(args, nargs, 0);
    const bool can = local && self->loaded;
    schedule(d, [this, tag, can](QueuedEvent& e, bool failed) {
      e.event.event_id = 2102;
      e.event.result = failed || !can ? kFailed : 0;
      e.tag = tag;
      if (e.event.result != 0) return;
      stored_.achievements = p_.achievements;
      stored_.has_achievements = true;
      save_stored();
    });
    out.result = 0;
  } else if (op == "GetRailID") {
    out.result = 0;
  }
}

void Model::statistic_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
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
      const Decision d = stats_setup_ ? *stats_setup_ : decide("railInitStats");
      stats_setup_.reset();
      schedule_load(d, call.object, text_arg(args, nargs, 0), 2004, true);
      out.result = 0;
    } else if (op == "GetGlobalStatValue") {
      if (!self->loaded || !known) return;
      answer_f64(out, st->second.global);
      out.result = 0;
    } else if (op == "GetStatCount") {
      out.result = static_cast<std::int32_t>(p_.stats.size());
    }
    return;
  }
  const bool local = self->player == p_.player_id;
  if (op == "AsyncRequestStats") {
    request_player_data(call, *self, text_arg(args, nargs, 0), "railInitStats", "railLoadOtherStatsInfo", 2001,
                        stats_setup_);
    out.result = 0;
  } else if (op == "GetStatValue") {
    if (!self->loaded || !known) return;
    double value = st->second.value;
    if (!local) {
      const UserInfo& u = p_.users.at(self->player);
      auto v = u.stats.find(name);
      value = v != u.stats.end() ? v->second : 0;
    }
    answer_f64(out, value);
    out.result = 0;
  } else if (op == "SetStatValue" || op == "UpdateAverageStatValue") {
    const bool set = op == "SetStatValue";
    if (decide(set ? "railSetStatValue" : "railSetStatAverage").fail || !local || !self->loaded || !known) return;
    const double v = nargs > 1 ? args[1].f64 : 0;
    StatInfo& stat = st->second;
    if (set) {
      stat.value = v;
      stat.count = 1;
    } else {
      // A running average of every value fed into it.
      stat.value = (stat.value * stat.count + v) / (stat.count + 1.0);
      ++stat.count;
    }
    out.result = 0;
  } else if (op == "AsyncStoreStats") {
    const std::string tag = text_arg(args, nargs, 0);
    const bool can = local && self->loaded;
    schedule(decide("railUpdateStats"), [this, tag, can](QueuedEvent& e, bool failed) {
      e.event.event_id = 2002;
      e.event.result = failed || !can ? kFailed : 0;
      e.tag = tag;
      if (e.event.result != 0) return;
      stored_.stats = p_.stats;
      stored_.has_stats = true;
      save_stored();
    });
    out.result = 0;
  } else if (op == "GetRailID") {
    out.result = 0;
  }
}

std::vector<BoardEntry> Model::ranked(const BoardInfo& board) const {
  std::vector<BoardEntry> list = board.entries;
  // Equal scores keep their order: who got it first ranks first.
  std::stable_sort(list.begin(), list.end(), [&board](const BoardEntry& a, const BoardEntry& b) {
    return board.ascending ? a.score < b.score : a.score > b.score;
  });
  return list;
}

void Model::upload(const std::string& name, std::int32_t kind, double score, const std::string& extra_info) {
  BoardInfo& board = p_.boards[name];
  auto mine = std::find_if(board.entries.begin(), board.entries.end(),
                           [&](const BoardEntry& e) { return e.player == p_.player_id; });
  if (mine != board.entries.end()) {
    // Best (kind 2) keeps a score that is not beaten; Rewrite (1) replaces it.
    const bool better = board.ascending ? score < mine->score : score > mine->score;
    if (kind == 2 && !better) return;
    board.entries.erase(mine);
  }
  board.entries.push_back({p_.player_id, score, extra_info});
}

void Model::fetch(Bound& entries, std::uint64_t player, std::int32_t kind, std::int32_t start, std::int32_t end,
                  bool around_player) {
  entries.held.clear();
  entries.held_ranks.clear();
  auto board = p_.boards.find(entries.name);
  if (board == p_.boards.end()) return;
  const std::vector<BoardEntry> all = ranked(board->second);
  // Kind 1 (scope 0): every player; kind 4: the player and the friends.
  std::vector<std::size_t> list;
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto u = p_.users.find(all[i].player);
    const bool is_friend = all[i].player == p_.player_id || (u != p_.users.end() && u->second.is_friend);
    if (kind == 1 || is_friend) list.push_back(i);
  }
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (around_player) {
    // Ranks from start to end around the player's own: -2 to 2, two either side.
    auto me = std::find_if(list.begin(), list.end(), [&](std::size_t i) { return all[i].player == player; });
    if (me == list.end()) return;
    const std::int64_t at = me - list.begin();
    first = at + start;
    last = at + end;
  } else {
    first = std::int64_t{start} - 1;  // ranks count from 1
    last = std::int64_t{end} - 1;
  }
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, static_cast<std::int64_t>(list.size()) - 1);
  for (std::int64_t k = first; k <= last; ++k) {
    entries.held.push_back(all[list[static_cast<std::size_t>(k)]]);
    entries.held_ranks.push_back(static_cast<std::int32_t>(list[static_cast<std::size_t>(k)] + 1));
  }
}

void Model::leaderboard_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
  if (call.kind == "LeaderboardService") {
    if (op == "OpenLeaderboard") {
      Bound b;
      b.kind = "LeaderboardHandle";
      b.name = text_arg(args, nargs, 0);
      bind_next(std::move(b));
    } else if (op == "GetLeaderboardCount") {
      out.result = static_cast<std::int32_t>(p_.boards.size());
    }
    return;
  }
  Bound* self = bound(call.object);
  out.result = kFailed;
  if (self == nullptr) return;
  const std::string board = self->name;
  const bool exists = p_.boards.count(board) != 0;
  if (call.kind == "LeaderboardHandle") {
    if (op == "AsyncGetLeaderboard") {
      const std::string tag = text_arg(args, nargs, 0);
      schedule(decide("railLoadLeaderboard"), [board, exists, tag](QueuedEvent& e, bool failed) {
        e.event.event_id = 2201;
        e.event.result = failed ? kFailed : 0;
        e.tag = tag;
        e.name = board;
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
      const Decision d = decide(kind == 1 ? "railSetLeaderboardEntryRewrite" : "railSetLeaderboardEntryBest");
      schedule(d, [this, board, exists, kind, score, extra, tag](QueuedEvent& e, bool failed) {
        e.event.event_id = 2203;
        e.event.result = failed || !exists || (kind != 1 && kind != 2) ? kFailed : 0;
        e.tag = tag;
        if (e.event.result != 0) return;
        upload(board, kind, score, extra);
        stored_.boards = p_.boards;
        stored_.has_boards = true;
        save_stored();
      });
      out.result = 0;
    } else if (op == "CreateLeaderboardEntries") {
      Bound b;
      b.kind = "LeaderboardEntries";
      b.name = board;
      bind_next(std::move(b));
      out.result = 0;
    } else if (op == "GetLeaderboardName") {
      answer_text(out, board);
      out.result = 0;
    } else if (op == "GetTotalEntriesCount") {
      out.result = exists ? static_cast<std::int32_t>(p_.boards.at(board).entries.size()) : 0;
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
    schedule(d, [this, object, exists, player, kind, start, end, around, tag](QueuedEvent& e, bool failed) {
      e.event.event_id = 2202;
      e.event.result = failed || !exists ? kFailed : 0;
      e.tag = tag;
      Bound* b = bound(object);
      if (e.event.result == 0 && b != nullptr) fetch(*b, player, kind, start, end, around);
    });
    out.result = 0;
  } else if (op == "GetEntriesCount") {
    out.u32 = static_cast<std::uint32_t>(self->held.size());
    out.result = 0;
  } else if (op == "GetLeaderboardEntry") {
    const std::uint32_t index = nargs > 0 ? args[0].u32 : 0;
    if (index >= self->held.size()) return;
    const BoardEntry& entry = self->held[index];
    out.result = 0;
    out.u64 = entry.player;
    answer_f64(out, entry.score);
    out.i32 = self->held_ranks[index];
    answer_text(out, entry.extra_info);
  } else if (op == "GetLeaderboardName") {
    answer_text(out, board);
    out.result = 0;
  }
}

void Model::storage_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
  auto& files = p_.files;
  const auto changed = [this] {
    stored_.files = p_.files;
    stored_.has_files = true;
    save_stored();
  };
  if (call.kind == "StorageService") {
    const std::string name = text_arg(args, nargs, 0);
    const bool exists = files.count(name) != 0;
    if (op == "IsFileExist") {
      answer_flag(out, exists);
    } else if (op == "OpenFile") {
      if (decide("railStorageRead").fail || !exists) {
        out.result = kFailed;
        out.null_object = 1;
        return;
      }
      Bound b;
      b.kind = "StorageFile";
      b.name = name;
      bind_next(std::move(b));
    } else if (op == "CreateFile" || op == "CreateFileInCloud") {
      if (op == "CreateFile" && decide("railStorageWrite").fail) {
        out.result = kFailed;
        out.null_object = 1;
        return;
      }
      files[name].clear();
      Bound b;
      b.kind = "StorageFile";
      b.name = name;
      b.writing = true;
      bind_next(std::move(b));
    } else if (op == "RemoveFile") {
      if (decide("railStorageDelete").fail || !exists) {
        out.result = kFailed;
        return;
      }
      files.erase(name);
      changed();
    }
    return;
  }
  Bound* self = bound(call.object);
  if (self == nullptr) {
    out.result = kFailed;
    return;
  }
  auto file = files.find(self->name);
  if (op == "GetSize") {
    out.i32 = file != files.end() ? static_cast<std::int32_t>(std::min<std::size_t>(file->second.size(), 0x7FFFFFFF)) : 0;
  } else if (op == "Read") {
    if (file == files.end()) {
      out.result = kFailed;
      return;
    }
    answer_text(out, file->second);
  } else if (op == "Write") {
    if (file == files.end() || !self->writing || nargs < 1 || args[0].data == nullptr) {
      out.result = kFailed;
      return;
    }
    file->second.append(args[0].data, args[0].count);
    out.u32 = args[0].count;
  } else if (op == "Close") {
    if (self->writing) changed();
    self->writing = false;
  } else if (op == "GetFilename") {
    answer_text(out, self->name);
  }
}

void Model::utils_call(const CallRecord& call, const SimArg* args, std::uint32_t nargs, SimAnswer& out) {
  const std::string& op = call.op;
  const std::uint64_t now = now_ms();
  const std::uint32_t since_start = static_cast<std::uint32_t>(now / 1000);
  if (op == "GetTimeCountSinceGameLaunch") {
    out.u32 = initialized_ ? static_cast<std::uint32_t>((now - initialized_at_) / 1000) : 0;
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
    out.i32 = filter_words(p_.bad_words, text);
    answer_text(out, text);
  }
}

// railFinalize then railInitialize in one process is a new session, as on the
// platform: the clock that the launch time and offline_after count on, the
// faults' counts, the answers on their way and the objects of the session
// that ended go. The next RailInitialize starts the clock again and reads the
// stored state afresh; the platform's data (the profile with what the game
// changed) stays.
void Model::shutdown() {
  pending_.clear();
  initialized_ = false;
  offline_at_.reset();
  calls_.clear();
  achievements_setup_.reset();
  stats_setup_.reset();
  objects_.clear();
}

}  // namespace sim
