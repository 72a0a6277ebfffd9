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

Board::Board(bool ascending, std::vector<BoardEntry> entries) : ascending_(ascending) {
  slots_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) slots_.push_back({std::move(entries[i]), false, i, true});
  ranked_.resize(slots_.size());
  std::iota(ranked_.begin(), ranked_.end(), 0u);
  std::sort(ranked_.begin(), ranked_.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  by_player_ = std::vector<std::uint32_t>(slots_.size());
  std::iota(by_player_.begin(), by_player_.end(), 0u);
  std::sort(by_player_.begin(), by_player_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return slots_[a].entry.player < slots_[b].entry.player; });
}

bool Board::better(double score, double than) const {
  if (std::isnan(score)) return false;
  if (std::isnan(than)) return true;
  return ascending_ ? score < than : score > than;
}

bool Board::before(std::uint32_t a, std::uint32_t b) const {
  const Slot& x = slots_[a];
  const Slot& y = slots_[b];
  if (better(x.entry.score, y.entry.score)) return true;
  if (better(y.entry.score, x.entry.score)) return false;
  if (x.stored != y.stored) return !x.stored;
  if (x.order != y.order) return x.order < y.order;
  return x.entry.player < y.entry.player;
}

void Board::rank(std::uint32_t slot) {
  ranked_.insert(std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                  [this](std::uint32_t a, std::uint32_t b) { return before(a, b); }),
                 slot);
  slots_[slot].active = true;
}

void Board::unrank(std::uint32_t slot) {
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), slot,
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  if (at != ranked_.end() && *at == slot) ranked_.erase(at);
  slots_[slot].active = false;
}

std::int64_t Board::profile_slot(std::uint64_t player) const {
  const auto at = std::lower_bound(by_player_.begin(), by_player_.end(), player,
                                   [this](std::uint32_t s, std::uint64_t p) { return slots_[s].entry.player < p; });
  return at != by_player_.end() && slots_[*at].entry.player == player ? static_cast<std::int64_t>(*at) : -1;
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
      Slot& slot = slots_[it->second];
      if (!same_bits(slot.entry.score, upload.score) || slot.entry.extra_info != upload.extra_info ||
          slot.order != upload.set) {
        unrank(it->second);
        slot.entry.score = upload.score;
        slot.entry.extra_info = upload.extra_info;
        slot.order = upload.set;
        rank(it->second);
      }
      ++it;
      continue;
    }
    const std::int64_t own = profile_slot(player);
    if (own >= 0 && slots_[static_cast<std::size_t>(own)].active) unrank(static_cast<std::uint32_t>(own));
    slots_.push_back({{player, upload.score, upload.extra_info}, true, upload.set, false});
    const auto slot = static_cast<std::uint32_t>(slots_.size() - 1);
    stored_.emplace_hint(it, player, slot);
    rank(slot);
  }
  while (it != stored_.end()) it = drop(it);
}

std::size_t Board::rank_of(std::uint64_t player) const {
  std::int64_t slot = -1;
  auto s = stored_.find(player);
  if (s != stored_.end()) {
    slot = s->second;
  } else {
    slot = profile_slot(player);
  }
  if (slot < 0 || !slots_[static_cast<std::size_t>(slot)].active) return npos;
  const auto at = std::lower_bound(ranked_.begin(), ranked_.end(), static_cast<std::uint32_t>(slot),
                                   [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  return static_cast<std::size_t>(at - ranked_.begin());
}

}  // namespace sim
