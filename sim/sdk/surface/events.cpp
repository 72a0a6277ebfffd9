// Building the record of each queued event, in the SDK's layout, and handing
// it to the listeners registered for the event's id, in registration order.
#include "sim/sdk/surface/bridge.h"

using namespace rail;
using namespace rail_sim;
using namespace rail::rail_event;

namespace {

void set_text(RailString& text, const SimText& from) {
  if (from.null_buffer) {
    text.assign(0, 0);  // no buffer at all
  } else {
    text.assign_text(from.data, from.length);
  }
}

void fill_header(EventBase& base, const SimEvent& event) {
  base.result = event.result;
  set_text(base.user_data, event.tag);
}

// To the listeners registered for the event's id, or for the id it names
// instead (an SDK that hands a listener an event it did not ask for). The
// event is read before the first listener runs: one that calls the SDK may
// be handed the next event in its place.
void notify(const SimEvent& event, EventBase* record) {
  const RAIL_EVENT_ID id = static_cast<RAIL_EVENT_ID>(event.event_id);
  const int32_t to = event.listener_id != 0 ? event.listener_id : event.event_id;
  const uint32_t n = sim_listener_count(to);
  for (uint32_t i = 0; i < n; ++i) {
    IRailEvent* listener = static_cast<IRailEvent*>(sim_listener_at(to, i));
    if (listener != 0) listener->OnEvent(id, record);
  }
}

template <typename Record>
void deliver_plain(const SimEvent& event) {
  Record record;
  fill_header(record, event);
  notify(event, &record);
}

void deliver_state(const SimEvent& event) {
  RailSystemStateChanged record;
  fill_header(record, event);
  record.state = event.value0;
  notify(event, &record);
}

void deliver_players(const SimEvent& event) {
  NumberOfPlayerReceived record;
  fill_header(record, event);
  record.online_number = event.value0;
  record.offline_number = event.value1;
  notify(event, &record);
}

void deliver_leaderboard(const SimEvent& event) {
  LeaderboardReceived record;
  fill_header(record, event);
  set_text(record.leaderboard_name, event.name);
  record.does_exist = event.flag != 0;
  notify(event, &record);
}

// The user list is built as the SDK would: its own buffer of records.
void deliver_users(const SimEvent& event) {
  RailUsersInfoData record;
  fill_header(record, event);
  const uint32_t n = event.users != 0 ? event.user_count : 0;
  PlayerPersonalInfo* list =
      n != 0 ? static_cast<PlayerPersonalInfo*>(HeapAlloc(GetProcessHeap(), RAIL_HEAP_ZERO_MEMORY, n * sizeof(PlayerPersonalInfo)))
             : 0;
  for (uint32_t i = 0; list != 0 && i < n; ++i) {
    const SimUser& u = event.users[i];
    PlayerPersonalInfo* info = new (&list[i]) PlayerPersonalInfo();
    info->rail_id.set_id(u.id);
    info->error_code = u.result;
    info->rail_level = u.level;
    set_text(info->rail_name, u.name);
    set_text(info->avatar_url, u.avatar);
    set_text(info->email_address, u.third);
  }
  if (list != 0) {
    record.user_info_list.adopt(list, n, n);
  } else {
    // A count without users describes a list that claims them but has no buffer.
    record.user_info_list.adopt(0, event.users == 0 ? event.user_count : 0, 0);
  }
  notify(event, &record);
  for (uint32_t i = 0; list != 0 && i < n; ++i) list[i].~PlayerPersonalInfo();
}

}  // namespace

namespace rail_sim {

void deliver_event(const SimEvent& event) {
  if (event.no_record) {
    notify(event, 0);
    return;
  }
  switch (event.event_id) {
    case kRailEventSystemStateChanged:
      deliver_state(event);
      break;
    case kRailEventStatsNumOfPlayerReceived:
      deliver_players(event);
      break;
    case kRailEventLeaderboardReceived:
      deliver_leaderboard(event);
      break;
    case kRailEventUsersGetUsersInfo:
      deliver_users(event);
      break;
    default:
      deliver_plain<EventBase>(event);
      break;
  }
}

}  // namespace rail_sim
