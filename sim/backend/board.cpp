#include "sim/backend/board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace sim {

namespace {

bool same_bits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y || (std::isnan(a) && std::isnan(b));
}

}  // namespace

Board::Board(BoardInfo profile)
    : ascending_(profile.ascending), profile_(std::move(profile.entries)), by_player_(std::move(profile.by_player)) {
  // (A profile made in code, not read, has no order by player yet.)
  if (by_player_.size() != profile_.size()) {
    by_player_.resize(profile_.size());
    std::iota(by_player_.begin(), by_player_.end(), 0u);
    std::stable_sort(by_player_.begin(), by_player_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return profile_[a].player < profile_[b].player; });
  }
  ranked_.resize(profile_.size());
  std::iota(ranked_.begin(), ranked_.end(), 0u);
  std::sort(ranked_.begin(), ranked_.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
}

bool Board::better(double score, double than) const {
  if (std::isnan(score)) return false;
  if (std::isnan(than)) return true;
  return ascending_ ? score < than : score > than;
}

bool Board::before(std::uint32_t a, std::uint32_t b) const {
  const BoardEntry& x = entry(a);
  const BoardEntry& y = entry(b);
  if (better(x.score, y.score)) return true;
  if (better(y.score, x.score)) return false;
  const std::size_t n = profile_.size();
  if ((a < n) != (b < n)) return a < n;
  if (a < n) return a < b;  // the profile's order
  const std::uint64_t x_set = stored_slots_[a - n].set;
  const std::uint64_t y_set = stored_slots_[b - n].set;
  return x_set != y_set ? x_set < y_set : x.player < y.player;
}

void Board::rank(std::uint32_t slot) {
  ranked_.insert(std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                  [this](std::uint32_t a, std::uint32_t b) { return before(a, b); }),
                 slot);
}

void Board::unrank(std::uint32_t slot) {
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  if (at != ranked_.end() && *at == slot) ranked_.erase(at);
}

std::int64_t Board::profile_slot(std::uint64_t player) const {
  const auto at = std::lower_bound(by_player_.begin(), by_player_.end(), player,
                                   [this](std::uint32_t s, std::uint64_t p) { return profile_[s].player < p; });
  return at != by_player_.end() && profile_[*at].player == player ? static_cast<std::int64_t>(*at) : -1;
}

void Board::apply(const std::map<std::uint64_t, StoredUpload>& stored) {
  // A player no longer stored (another instance set a damaged part aside)
  // gets the profile's entry back.
  const auto drop = [this](std::map<std::uint64_t, std::uint32_t>::iterator it) {
    unrank(it->second);
    const std::int64_t own = profile_slot(it->first);
    if (own >= 0) rank(static_cast<std::uint32_t>(own));
    return stored_.erase(it);
  };
  auto it = stored_.begin();
  for (const auto& [player, upload] : stored) {
    while (it != stored_.end() && it->first < player) it = drop(it);
    if (it != stored_.end() && it->first == player) {
      StoredSlot& slot = stored_slots_[it->second - profile_.size()];
      if (!same_bits(slot.entry.score, upload.score) || slot.entry.extra_info != upload.extra_info ||
          slot.set != upload.set) {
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
    const auto slot = static_cast<std::uint32_t>(profile_.size() + stored_slots_.size() - 1);
    stored_.emplace_hint(it, player, slot);
    rank(slot);
  }
  while (it != stored_.end()) it = drop(it);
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
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), static_cast<std::uint32_t>(slot),
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  return static_cast<std::size_t>(at - ranked_.begin());
}

}  // namespace sim
