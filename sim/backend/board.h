// A leaderboard of the platform model, kept in rank order: the profile's
// entries, and in place of a player's own the score stored for that player.
// Ranked by score (ascending or descending), NaN last; among equal scores
// the profile's entries first, in the profile's order, then stored scores
// by when they were set. An upload or a range costs a search and a move of
// the ranks after it, never a sort of the board; the profile's entries are
// kept as the profile read them, not copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "sim/backend/profile.h"
#include "sim/backend/state_store.h"

namespace sim {

class Board {
 public:
  explicit Board(BoardInfo profile);

  // The board with these stored scores (every player's that are stored) in
  // place of the profile's entries of the same players.
  void apply(const std::map<std::uint64_t, StoredUpload>& stored);

  std::size_t size() const { return ranked_.size(); }
  // The entry at a rank (0 for the first).
  BoardEntry at(std::size_t rank) const;
  double score_at(std::size_t rank) const { return score(ranked_[rank]); }
  // A player's rank (0 for the first), or npos.
  std::size_t rank_of(std::uint64_t player) const;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Whether `score` ranks before `than`.
  bool better(double score, double than) const;

 private:
  // Slots: the profile's entries by their index, then stored scores. A
  // profile's entry is ranked while its player has no stored score.
  struct StoredSlot {
    BoardEntry entry;
    std::uint64_t set;
  };
  std::size_t profile_size() const { return profile_.entries.size(); }
  std::uint64_t player(std::uint32_t slot) const {
    return slot < profile_size() ? profile_.entries[slot].player : stored_slots_[slot - profile_size()].entry.player;
  }
  double score(std::uint32_t slot) const {
    return slot < profile_size() ? profile_.entries[slot].score : stored_slots_[slot - profile_size()].entry.score;
  }
  bool before(std::uint32_t a, std::uint32_t b) const;
  void rank(std::uint32_t slot);
  void unrank(std::uint32_t slot);
  // The profile's slot of a player, or -1.
  std::int64_t profile_slot(std::uint64_t player) const;

  BoardInfo profile_;  // its by_player: the profile's slots by player
  std::vector<StoredSlot> stored_slots_;  // one per player ever stored
  std::map<std::uint64_t, std::uint32_t> stored_;  // each stored player's slot
  std::vector<std::uint32_t> ranked_;  // the ranked slots, first rank first
};

}  // namespace sim
