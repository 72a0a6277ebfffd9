/*
 * Keeps a leaderboard in rank order by moving single entries instead of sorting again. The
 * constructor ranks the profile's entries once; after that apply() compares the stored scores with
 * those already held and takes out or puts in only the slots that changed. Searches in the ranking
 * go by before(), which reads a slot's current score and time, so these may change only while the
 * slot is out of ranked_.
 */
#include "sim/backend/board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace sim {

namespace {

// Compares bits so that 0.0 and -0.0 count as different, while two NaNs count as the same whatever
// their bits; with == a stored NaN would look changed at every apply().
bool same_bits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y || (std::isnan(a) && std::isnan(b));
}

}  // namespace

Board::Board(BoardInfo profile) : profile_(std::move(profile)) {
  // (A profile made in code, not read, has no order by player yet.)
  std::vector<std::uint32_t>& by_player = profile_.by_player;
  if (by_player.size() != profile_size()) {
    by_player.resize(profile_size());
    std::iota(by_player.begin(), by_player.end(), 0u);
    // profile_slot() searches this index by player, so it must be in that order.
    std::stable_sort(by_player.begin(), by_player.end(), [this](std::uint32_t a, std::uint32_t b) {
      return profile_.entries[a].player < profile_.entries[b].player;
    });
  }
  ranked_.resize(profile_size());
  std::iota(ranked_.begin(), ranked_.end(), 0u);
  std::sort(ranked_.begin(), ranked_.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
}

bool Board::better(double score, double than) const {
  if (std::isnan(score)) return false;
  if (std::isnan(than)) return true;
  return profile_.ascending ? score < than : score > than;
}

// Ties are settled down to the player's number, so no two ranked slots compare equal and a binary
// search lands on the very slot sought. Two NaN scores tie as well, since better() is false both
// ways.
bool Board::before(std::uint32_t a, std::uint32_t b) const {
  const double x = score(a);
  const double y = score(b);
  if (better(x, y)) return true;
  if (better(y, x)) return false;
  const std::size_t n = profile_size();
  if ((a < n) != (b < n)) return a < n;
  if (a < n) return a < b;  // the profile's order
  const std::uint64_t x_set = stored_slots_[a - n].set;
  const std::uint64_t y_set = stored_slots_[b - n].set;
  return x_set != y_set ? x_set < y_set : player(a) < player(b);
}

void Board::rank(std::uint32_t slot) {
  ranked_.insert(std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                  [this](std::uint32_t a, std::uint32_t b) { return before(a, b); }),
                 slot);
}

void Board::unrank(std::uint32_t slot) {
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  // The comparison keeps a slot that is not ranked from taking its neighbour out.
  if (at != ranked_.end() && *at == slot) ranked_.erase(at);
}

std::int64_t Board::profile_slot(std::uint64_t player) const {
  const std::vector<std::uint32_t>& by_player = profile_.by_player;
  const auto at = std::lower_bound(by_player.begin(), by_player.end(), player,
                                   [this](std::uint32_t s, std::uint64_t p) { return profile_.entries[s].player < p; });
  return at != by_player.end() && profile_.entries[*at].player == player ? static_cast<std::int64_t>(*at) : -1;
}

void Board::apply(const std::map<std::uint64_t, StoredUpload>& stored) {
  // A player no longer stored (another instance set a damaged part aside)
  // gets the profile's entry back.
  const auto drop = [this](std::map<std::uint64_t, std::uint32_t>::iterator it) {
    // The record itself stays in stored_slots_: erasing it would shift the slot numbers of those
    // after it.
    unrank(it->second);
    const std::int64_t own = profile_slot(it->first);
    if (own >= 0) rank(static_cast<std::uint32_t>(own));
    return stored_.erase(it);
  };
  // Both maps are in order of player, so one pass over the two finds which players are gone,
  // changed or new.
  auto it = stored_.begin();
  for (const auto& [player, upload] : stored) {
    while (it != stored_.end() && it->first < player) it = drop(it);
    if (it != stored_.end() && it->first == player) {
      StoredSlot& slot = stored_slots_[it->second - profile_size()];
      if (!same_bits(slot.entry.score, upload.score) || slot.entry.extra_info != upload.extra_info ||
          slot.set != upload.set) {
        // Taken out while the old score still stands, because unrank() searches by it.
        unrank(it->second);
        slot.entry.score = upload.score;
        slot.entry.extra_info = upload.extra_info;
        slot.set = upload.set;
        rank(it->second);
      }
      ++it;
      continue;
    }
    const std::int64_t own = profile_slot(player);
    if (own >= 0) unrank(static_cast<std::uint32_t>(own));
    stored_slots_.push_back({{player, upload.score, upload.extra_info}, upload.set});
    // With 3 profile entries, the first stored score gets slot 3 (3 + 1 - 1) and the next one slot
    // 4.
    const auto slot = static_cast<std::uint32_t>(profile_size() + stored_slots_.size() - 1);
    stored_.emplace_hint(it, player, slot);
    rank(slot);
  }
  while (it != stored_.end()) it = drop(it);
}

BoardEntry Board::at(std::size_t rank) const {
  const std::uint32_t slot = ranked_[rank];
  if (slot >= profile_size()) return stored_slots_[slot - profile_size()].entry;
  const BoardInfo::Entry& e = profile_.entries[slot];
  return {e.player, e.score, std::string(profile_.extra_info(e))};
}

std::size_t Board::rank_of(std::uint64_t player) const {
  std::int64_t slot = -1;
  const auto s = stored_.find(player);
  if (s != stored_.end()) {
    slot = s->second;
  } else {
    slot = profile_slot(player);
  }
  if (slot < 0) return npos;
  // The slot found is a ranked one: a stored player's slot is, and so is the profile's while
  // nothing is stored for the player. The search therefore needs no check.
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), static_cast<std::uint32_t>(slot),
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  return static_cast<std::size_t>(at - ranked_.begin());
}

}  // namespace sim
