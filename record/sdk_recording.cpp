// While a session is recorded, every SDK service Kestrane takes is wrapped,
// and so is every object a wrapped service hands out: each call goes on to
// the SDK unchanged, and what it answered is noted for the recorder in the
// SDK stand-in's names ("Kind.Op", "Kind#n.Op"), so that the stand-in can
// answer the same at replay. Only Kestrane ever calls these wrappers; the SDK
// never sees them.
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "core/scenario_text.h"
#include "core/sdk/rail_achievements.h"
#include "core/sdk/rail_friends.h"
#include "core/sdk/rail_leaderboards.h"
#include "core/sdk/rail_player.h"
#include "core/sdk/rail_stats.h"
#include "core/sdk/rail_storage.h"
#include "core/sdk/rail_users.h"
#include "core/sdk/rail_utils.h"
#include "record/recorder.h"

namespace {

// An SDK text as a "# sdk" line writes it: up to its first zero, as the SDK
// reads it, or null without a buffer.
SdkArg text_arg(const char* name, const rail::RailString& text) {
  return text.buffer() == nullptr ? SdkArg::of_null_text(name) : SdkArg::of_text(name, text.view());
}

// What the wrappers of one SDK service or object share: the real one, and
// its name in the stand-in's call log (object 0 for a service).
template <class Interface>
class Wrapper : public Interface {
 protected:
  Wrapper(Interface* real, const char* kind, std::uint32_t object) : real_(real), kind_(kind), object_(object) {}

  std::int32_t result(const char* op, std::int32_t code) const {
    recorder::answer_result(kind_, object_, op, code);
    return code;
  }
  void note(const char* op, const char* field, const std::string& value) const {
    if (g_recording) recorder::answer(kind_, object_, op, field, value);
  }
  void note_number(const char* op, const char* field, double value) const {
    if (g_recording) note(op, field, scenario_text::format_number(value));
  }
  template <class Integer>
  void note_integer(const char* op, const char* field, Integer value) const {
    if (g_recording) note(op, field, std::to_string(value));
  }
  void note_text(const char* op, std::string_view text) const {
    if (g_recording) note(op, "text", scenario_text::quote(text));
  }
  template <class Made>
  void note_made(const char* op, Made* made) const {
    recorder::answer_null_object(kind_, object_, op, made);
  }
  // An object this one just handed out: noted, then wrapped in turn.
  template <class Proxy, class Made>
  Made* hand_out(const char* op, Made* made) const;
  // A value the call read into its out argument, with its result code; the
  // argument is read here, once the call has set it.
  std::int32_t read_number(const char* op, std::int32_t code, const double* value) const {
    note_number(op, "f64", *value);
    return result(op, code);
  }

  // What Kestrane passes to `op`, noted before the call is made.
  void passed(const char* op, std::initializer_list<SdkArg> args) const {
    if (g_recording) recorder::passed(kind_, object_, op, args);
  }

  // Calls the real operation `op` and notes its result code.
  template <class Call>
  std::int32_t answered(const char* op, Call&& call) const {
    return result(op, in(op, call));
  }
  // Calls the real operation `op`: an SDK event delivered inside it
  // replays inside the same call.
  template <class Call>
  decltype(auto) in(const char* op, Call&& call) const {
    struct Ended {
      ~Ended() { recorder::sdk_call_ended(); }
    } ended;
    recorder::sdk_call_began(kind_, object_, op);
    return call();
  }

  Interface* real_;
  const char* kind_;
  std::uint32_t object_;
};

// An object the SDK just handed out, wrapped and numbered as the stand-in
// numbers the objects it hands out. Without memory for the wrapper the
// recording ends and the object goes on unwrapped.
template <class Proxy, class Interface>
Interface* wrap_object(Interface* made) {
  if (made == nullptr || !g_recording) return made;
  Proxy* proxy = new (std::nothrow) Proxy(made, recorder::number_object());
  if (proxy == nullptr) {
    recorder::stop("out of memory");
    return made;
  }
  return proxy;
}

// An object Kestrane never calls nor gives back: not wrapped (the wrapper
// would be left over with it), only numbered, so that the objects after it
// keep their numbers.
template <class Interface>
Interface* number_unused_object(Interface* made) {
  if (made != nullptr && g_recording) recorder::number_object();
  return made;
}

template <class Interface>
template <class Proxy, class Made>
Made* Wrapper<Interface>::hand_out(const char* op, Made* made) const {
  note_made(op, made);
  return wrap_object<Proxy>(made);
}

// A service's wrapper, one per service for the library's life.
template <class Proxy, class Interface>
Interface* wrap_service(Interface* service, const char* factory_op) {
  recorder::answer_null_object("RailFactory", 0, factory_op, service);
  if (service == nullptr || !g_recording) return service;
  try {
    static std::map<Interface*, std::unique_ptr<Proxy>> proxies;
    std::unique_ptr<Proxy>& proxy = proxies[service];
    if (!proxy) proxy = std::make_unique<Proxy>(service);
    return proxy.get();
  } catch (...) {
    recorder::stop("out of memory");
    return service;
  }
}

// ------------------------------------------------------------------ player

class PlayerServiceProxy final : public Wrapper<rail::PlayerService> {
 public:
  explicit PlayerServiceProxy(rail::PlayerService* real) : Wrapper(real, "PlayerService", 0) {}
  std::uint8_t QueryLoginState() override {
    const std::uint8_t state = in("AlreadyLoggedIn", [&] { return real_->QueryLoginState(); });
    note_integer("AlreadyLoggedIn", "flag", state);
    return state;
  }
#if RAIL_MSVC_ABI
  rail::RailID* QueryLocalId(rail::RailID* id) override {
    in("GetRailID", [&] { return real_->QueryLocalId(id); });
    note_integer("GetRailID", "u64", id->id);
    return id;
  }
#else
  rail::RailID QueryLocalId() override {
    const rail::RailID id = in("GetRailID", [&] { return real_->QueryLocalId(); });
    note_integer("GetRailID", "u64", id.id);
    return id;
  }
#endif
};

class UsersServiceProxy final : public Wrapper<rail::UsersService> {
 public:
  explicit UsersServiceProxy(rail::UsersService* real) : Wrapper(real, "UsersService", 0) {}
  std::int32_t RequestUsersInfo(const rail::RailArray<rail::RailID>& users, const rail::RailString& tag) override {
    // Kestrane asks about one user at a time (none where its list could not be made).
    const SdkArg count = SdkArg::of_unsigned("count", users.count());
    if (users.count() > 0) {
      passed("AsyncGetUsersInfo", {count, SdkArg::of_unsigned("user", users.buffer()[0].id), text_arg("tag", tag)});
    } else {
      passed("AsyncGetUsersInfo", {count, text_arg("tag", tag)});
    }
    return answered("AsyncGetUsersInfo", [&] { return real_->RequestUsersInfo(users, tag); });
  }
};

class FriendsServiceProxy final : public Wrapper<rail::FriendsService> {
 public:
  explicit FriendsServiceProxy(rail::FriendsService* real) : Wrapper(real, "FriendsService", 0) {}
  std::int32_t OpenFriendsWindow(std::int32_t options, const rail::RailString& tag) override {
    passed("AsyncShowFriendsWindow", {SdkArg::of_signed("options", options), text_arg("tag", tag)});
    return answered("AsyncShowFriendsWindow", [&] { return real_->OpenFriendsWindow(options, tag); });
  }
};

// ------------------------------------------------------------ achievements

class PlayerAchievementsProxy final : public Wrapper<rail::PlayerAchievements> {
 public:
  PlayerAchievementsProxy(rail::PlayerAchievements* real, std::uint32_t object)
      : Wrapper(real, "PlayerAchievements", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  void unused_4() override {}
  std::int32_t RequestAchievements(const rail::RailString& tag) override {
    passed("AsyncRequestAchievement", {text_arg("tag", tag)});
    return answered("AsyncRequestAchievement", [&] { return real_->RequestAchievements(tag); });
  }
  std::int32_t HasAchieved(const rail::RailString& name, std::uint8_t* achieved) override {
    passed("HasAchieved", {text_arg("name", name)});
    const std::int32_t code = in("HasAchieved", [&] { return real_->HasAchieved(name, achieved); });
    note_integer("HasAchieved", "flag", *achieved);
    return result("HasAchieved", code);
  }
  std::int32_t GetAchievementInfo(const rail::RailString& name, rail::RailString* info) override {
    passed("GetAchievementInfo", {text_arg("name", name)});
    const std::int32_t code = in("GetAchievementInfo", [&] { return real_->GetAchievementInfo(name, info); });
    note_text("GetAchievementInfo", info->view());
    return result("GetAchievementInfo", code);
  }
  std::int32_t ReportProgress(const rail::RailString& name, std::uint32_t progress, std::uint32_t maximum,
                              const rail::RailString& tag) override {
    passed("AsyncTriggerAchievementProgress", {text_arg("name", name), SdkArg::of_unsigned("progress", progress),
                                               SdkArg::of_unsigned("max", maximum), text_arg("tag", tag)});
    return answered("AsyncTriggerAchievementProgress",
                    [&] { return real_->ReportProgress(name, progress, maximum, tag); });
  }
  std::int32_t MarkAchieved(const rail::RailString& name) override {
    passed("MakeAchievement", {text_arg("name", name)});
    return answered("MakeAchievement", [&] { return real_->MarkAchieved(name); });
  }
  std::int32_t ClearAchievement(const rail::RailString& name) override {
    passed("CancelAchievement", {text_arg("name", name)});
    return answered("CancelAchievement", [&] { return real_->ClearAchievement(name); });
  }
  std::int32_t StoreAchievements(const rail::RailString& tag) override {
    passed("AsyncStoreAchievement", {text_arg("tag", tag)});
    return answered("AsyncStoreAchievement", [&] { return real_->StoreAchievements(tag); });
  }
};

class GlobalAchievementsProxy final : public Wrapper<rail::GlobalAchievements> {
 public:
  GlobalAchievementsProxy(rail::GlobalAchievements* real, std::uint32_t object)
      : Wrapper(real, "GlobalAchievements", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  std::int32_t RequestGlobalAchievements(const rail::RailString& tag) override {
    passed("AsyncRequestAchievement", {text_arg("tag", tag)});
    return answered("AsyncRequestAchievement", [&] { return real_->RequestGlobalAchievements(tag); });
  }
  std::int32_t GetGlobalPercent(const rail::RailString& name, double* percent) override {
    passed("GetGlobalAchievedPercent", {text_arg("name", name)});
    return read_number("GetGlobalAchievedPercent",
                       in("GetGlobalAchievedPercent", [&] { return real_->GetGlobalPercent(name, percent); }), percent);
  }
};

class AchievementServiceProxy final : public Wrapper<rail::AchievementService> {
 public:
  explicit AchievementServiceProxy(rail::AchievementService* real) : Wrapper(real, "AchievementService", 0) {}
  rail::PlayerAchievements* CreatePlayerAchievements(const rail::RailID& player) override {
    passed("CreatePlayerAchievement", {SdkArg::of_unsigned("player", player.id)});
    return hand_out<PlayerAchievementsProxy>("CreatePlayerAchievement", in("CreatePlayerAchievement", [&] {
                                               return real_->CreatePlayerAchievements(player);
                                             }));
  }
  rail::GlobalAchievements* CreateGlobalAchievements() override {
    return hand_out<GlobalAchievementsProxy>(
        "GetGlobalAchievement", in("GetGlobalAchievement", [&] { return real_->CreateGlobalAchievements(); }));
  }
};

// -------------------------------------------------------------- statistics

class PlayerStatsProxy final : public Wrapper<rail::PlayerStats> {
 public:
  PlayerStatsProxy(rail::PlayerStats* real, std::uint32_t object) : Wrapper(real, "PlayerStats", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  void unused_4() override {}
  std::int32_t RequestStats(const rail::RailString& tag) override {
    passed("AsyncRequestStats", {text_arg("tag", tag)});
    return answered("AsyncRequestStats", [&] { return real_->RequestStats(tag); });
  }
  std::int32_t GetStatValue(const rail::RailString& name, double* value) override {
    passed("GetStatValue", {text_arg("name", name)});
    return read_number("GetStatValue", in("GetStatValue", [&] { return real_->GetStatValue(name, value); }), value);
  }
  void unused_7() override {}
  std::int32_t SetStatValue(const rail::RailString& name, double value) override {
    passed("SetStatValue", {text_arg("name", name), SdkArg::of_real("value", value)});
    return answered("SetStatValue", [&] { return real_->SetStatValue(name, value); });
  }
  void unused_9() override {}
  std::int32_t UpdateAverageStatValue(const rail::RailString& name, double value) override {
    passed("UpdateAverageStatValue", {text_arg("name", name), SdkArg::of_real("value", value)});
    return answered("UpdateAverageStatValue", [&] { return real_->UpdateAverageStatValue(name, value); });
  }
  std::int32_t StoreStats(const rail::RailString& tag) override {
    passed("AsyncStoreStats", {text_arg("tag", tag)});
    return answered("AsyncStoreStats", [&] { return real_->StoreStats(tag); });
  }
};

class GlobalStatsProxy final : public Wrapper<rail::GlobalStats> {
 public:
  GlobalStatsProxy(rail::GlobalStats* real, std::uint32_t object) : Wrapper(real, "GlobalStats", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  std::int32_t RequestGlobalStats(const rail::RailString& tag) override {
    passed("AsyncRequestGlobalStats", {text_arg("tag", tag)});
    return answered("AsyncRequestGlobalStats", [&] { return real_->RequestGlobalStats(tag); });
  }
  std::int32_t GetGlobalStatValue(const rail::RailString& name, double* value) override {
    passed("GetGlobalStatValue", {text_arg("name", name)});
    return read_number("GetGlobalStatValue",
                       in("GetGlobalStatValue", [&] { return real_->GetGlobalStatValue(name, value); }), value);
  }
};

class StatisticServiceProxy final : public Wrapper<rail::StatisticService> {
 public:
  explicit StatisticServiceProxy(rail::StatisticService* real) : Wrapper(real, "StatisticService", 0) {}
  rail::PlayerStats* CreatePlayerStats(const rail::RailID& player) override {
    passed("CreatePlayerStats", {SdkArg::of_unsigned("player", player.id)});
    return hand_out<PlayerStatsProxy>("CreatePlayerStats",
                                      in("CreatePlayerStats", [&] { return real_->CreatePlayerStats(player); }));
  }
  rail::GlobalStats* CreateGlobalStats() override {
    return hand_out<GlobalStatsProxy>("GetGlobalStats",
                                      in("GetGlobalStats", [&] { return real_->CreateGlobalStats(); }));
  }
  std::int32_t RequestPlayerCounts(const rail::RailString& tag) override {
    passed("AsyncGetNumberOfPlayer", {text_arg("tag", tag)});
    return answered("AsyncGetNumberOfPlayer", [&] { return real_->RequestPlayerCounts(tag); });
  }
};

// ------------------------------------------------------------ leaderboards

class LeaderboardEntriesProxy final : public Wrapper<rail::LeaderboardEntries> {
 public:
  LeaderboardEntriesProxy(rail::LeaderboardEntries* real, std::uint32_t object)
      : Wrapper(real, "LeaderboardEntries", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  void unused_4() override {}
  void unused_5() override {}
  std::int32_t RequestEntries(const rail::RailID* player, const rail::LeaderboardRangeRecord* range,
                              const rail::RailString& tag) override {
    if (player != nullptr && range != nullptr) {
      passed("AsyncRequestLeaderboardEntries",
             {SdkArg::of_unsigned("player", player->id), SdkArg::of_signed("kind", range->kind),
              SdkArg::of_signed("start", range->start), SdkArg::of_signed("end", range->end),
              SdkArg::of_unsigned("around_player", range->player_flag), text_arg("tag", tag)});
    }
    return answered("AsyncRequestLeaderboardEntries", [&] { return real_->RequestEntries(player, range, tag); });
  }
  void unused_7() override {}
  // What the object holds is written as `entries` directives, not answers:
  // each index answers differently within the one export call that reads them.
  std::int32_t EntryCount() override {
    const std::int32_t count = in("GetEntriesCount", [&] { return real_->EntryCount(); });
    recorder::entries_counted(object_, count);
    return count;
  }
  std::int32_t GetEntry(std::uint32_t index, rail::LeaderboardEntryRecord* entry) override {
    const std::int32_t code = in("GetLeaderboardEntry", [&] { return real_->GetEntry(index, entry); });
    recorder::entry_read(object_, index, code, *entry);
    return code;
  }
};

class LeaderboardHandleProxy final : public Wrapper<rail::LeaderboardHandle> {
 public:
  LeaderboardHandleProxy(rail::LeaderboardHandle* real, std::uint32_t object)
      : Wrapper(real, "LeaderboardHandle", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    real_ = nullptr;  // given back: the destructor has nothing left to destroy
    delete this;
  }
  // Destroyed through its virtual destructor, it destroys the real handle so.
#if RAIL_MSVC_ABI
  void* DeletingDestructor(unsigned int flags) override {
    rail::delete_sdk_object(real_);
    real_ = nullptr;
    if ((flags & 1) != 0) delete this;
    return this;
  }
#else
  ~LeaderboardHandleProxy() override {
    if (real_ != nullptr) rail::delete_sdk_object(real_);
  }
#endif
  void unused_4() override {}
  void unused_5() override {}
  std::int32_t RequestLeaderboard(const rail::RailString& tag) override {
    passed("AsyncGetLeaderboard", {text_arg("tag", tag)});
    return answered("AsyncGetLeaderboard", [&] { return real_->RequestLeaderboard(tag); });
  }
  void unused_7() override {}
  rail::LeaderboardEntries* CreateEntries() override {
    return hand_out<LeaderboardEntriesProxy>("CreateLeaderboardEntries",
                                             in("CreateLeaderboardEntries", [&] { return real_->CreateEntries(); }));
  }
  std::int32_t UploadEntry(const rail::LeaderboardUploadRecord* record, const rail::RailString& tag) override {
    if (record != nullptr) {
      passed("AsyncUploadLeaderboard", {SdkArg::of_signed("kind", record->kind), SdkArg::of_real("score", record->score),
                                        text_arg("extra_info", record->extra_info), text_arg("tag", tag)});
    }
    return answered("AsyncUploadLeaderboard", [&] { return real_->UploadEntry(record, tag); });
  }
};

class LeaderboardServiceProxy final : public Wrapper<rail::LeaderboardService> {
 public:
  explicit LeaderboardServiceProxy(rail::LeaderboardService* real) : Wrapper(real, "LeaderboardService", 0) {}
  void unused_1() override {}
  rail::LeaderboardHandle* OpenLeaderboard(const rail::RailString& name) override {
    passed("OpenLeaderboard", {text_arg("name", name)});
    return hand_out<LeaderboardHandleProxy>("OpenLeaderboard",
                                            in("OpenLeaderboard", [&] { return real_->OpenLeaderboard(name); }));
  }
};

// ----------------------------------------------------------------- storage

class StorageFileProxy final : public Wrapper<rail::StorageFile> {
 public:
  StorageFileProxy(rail::StorageFile* real, std::uint32_t object) : Wrapper(real, "StorageFile", object) {}
  void unused_1() override {}
  void Dispose() override {
    real_->Dispose();
    delete this;
  }
  void unused_3() override {}
  void unused_4() override {}
  // The content as the SDK handed it over, up to its first zero byte (as far
  // as the game ever reads it).
  std::uint32_t Read(void* buffer, std::uint32_t bytes, std::int32_t* code) override {
    passed("Read", {SdkArg::of_unsigned("bytes", bytes)});
    const std::uint32_t read = in("Read", [&] { return real_->Read(buffer, bytes, code); });
    note_text("Read",
              std::string_view(static_cast<const char*>(buffer), strnlen(static_cast<const char*>(buffer), bytes)));
    result("Read", *code);
    return read;
  }
  std::uint32_t Write(const void* data, std::uint32_t bytes, std::int32_t* code) override {
    // Its count is the data's length.
    passed("Write", {data != nullptr ? SdkArg::of_text("data", std::string_view(static_cast<const char*>(data), bytes))
                                     : SdkArg::of_null_text("data")});
    const std::uint32_t written = in("Write", [&] { return real_->Write(data, bytes, code); });
    note_integer("Write", "u32", written);
    result("Write", *code);
    return written;
  }
  void unused_7() override {}
  void unused_8() override {}
  std::int32_t GetSize() override {
    const std::int32_t size = in("GetSize", [&] { return real_->GetSize(); });
    note_integer("GetSize", "i32", size);
    return size;
  }
  void Close() override {
    in("Close", [&] { return real_->Close(); });
  }
};

class StorageServiceProxy final : public Wrapper<rail::StorageService> {
 public:
  explicit StorageServiceProxy(rail::StorageService* real) : Wrapper(real, "StorageService", 0) {}
  void unused_1() override {}
  // The code is read only once the call has set it.
  rail::StorageFile* OpenForReading(const rail::RailString& name, std::int32_t* code) override {
    passed("OpenFile", {text_arg("name", name)});
    rail::StorageFile* made = in("OpenFile", [&] { return real_->OpenForReading(name, code); });
    return opened("OpenFile", made, *code);
  }
  rail::StorageFile* CreateForWriting(const rail::RailString& name, std::int32_t* code) override {
    passed("CreateFile", {text_arg("name", name)});
    rail::StorageFile* made = in("CreateFile", [&] { return real_->CreateForWriting(name, code); });
    // railStorageWrite leaves a file whose create failed alone.
    return opened("CreateFile", made, *code, *code == 0);
  }
  std::uint8_t IsFileExist(const rail::RailString& name) override {
    passed("IsFileExist", {text_arg("name", name)});
    const std::uint8_t exists = in("IsFileExist", [&] { return real_->IsFileExist(name); });
    note_integer("IsFileExist", "flag", exists);
    return exists;
  }
  void unused_5() override {}
  std::int32_t RemoveFile(const rail::RailString& name) override {
    passed("RemoveFile", {text_arg("name", name)});
    return answered("RemoveFile", [&] { return real_->RemoveFile(name); });
  }

 private:
  rail::StorageFile* opened(const char* op, rail::StorageFile* made, std::int32_t code, bool used = true) {
    note_made(op, made);
    result(op, code);
    return used ? wrap_object<StorageFileProxy>(made) : number_unused_object(made);
  }
};

// --------------------------------------------------------------- utilities

class UtilsServiceProxy final : public Wrapper<rail::UtilsService> {
 public:
  explicit UtilsServiceProxy(rail::UtilsService* real) : Wrapper(real, "UtilsService", 0) {}
  std::uint32_t GameLaunchTime() override {
    return time("GetTimeCountSinceGameLaunch",
                in("GetTimeCountSinceGameLaunch", [&] { return real_->GameLaunchTime(); }));
  }
  std::uint32_t ComputerLaunchTime() override {
    return time("GetTimeCountSinceComputerPowerOn",
                in("GetTimeCountSinceComputerPowerOn", [&] { return real_->ComputerLaunchTime(); }));
  }
  std::uint32_t ServerTime() override {
    return time("GetTimeFromServer", in("GetTimeFromServer", [&] { return real_->ServerTime(); }));
  }
  void unused_4() override {}
  void unused_5() override {}
  std::int32_t FilterWords(const rail::RailString& text, std::int32_t flag, rail::WordFilterResult* filtered) override {
    passed("DirtyWordsFilter", {text_arg("text", text), SdkArg::of_signed("replace", flag)});
    const std::int32_t code = in("DirtyWordsFilter", [&] { return real_->FilterWords(text, flag, filtered); });
    note_text("DirtyWordsFilter", filtered->text.view());
    note_integer("DirtyWordsFilter", "i32", filtered->number);
    return result("DirtyWordsFilter", code);
  }
  std::int32_t PlatformType() override {
    const std::int32_t type = in("GetRailPlatformType", [&] { return real_->PlatformType(); });
    note_integer("GetRailPlatformType", "i32", type);
    return type;
  }

 private:
  std::uint32_t time(const char* op, std::uint32_t value) const {
    note_integer(op, "u32", value);
    return value;
  }
};

}  // namespace

namespace recorder {

void* service_taken(RecordedService which, void* service) {
  switch (which) {
    case RecordedService::player:
      return wrap_service<PlayerServiceProxy>(static_cast<rail::PlayerService*>(service), "PlayerService");
    case RecordedService::users:
      return wrap_service<UsersServiceProxy>(static_cast<rail::UsersService*>(service), "UsersService");
    case RecordedService::friends:
      return wrap_service<FriendsServiceProxy>(static_cast<rail::FriendsService*>(service), "FriendsService");
    case RecordedService::storage:
      return wrap_service<StorageServiceProxy>(static_cast<rail::StorageService*>(service), "StorageService");
    case RecordedService::statistic:
      return wrap_service<StatisticServiceProxy>(static_cast<rail::StatisticService*>(service), "StatisticService");
    case RecordedService::leaderboard:
      return wrap_service<LeaderboardServiceProxy>(static_cast<rail::LeaderboardService*>(service),
                                                   "LeaderboardService");
    case RecordedService::achievement:
      return wrap_service<AchievementServiceProxy>(static_cast<rail::AchievementService*>(service),
                                                   "AchievementService");
    case RecordedService::utils:
      return wrap_service<UtilsServiceProxy>(static_cast<rail::UtilsService*>(service), "UtilsService");
  }
  return service;
}

}  // namespace recorder
