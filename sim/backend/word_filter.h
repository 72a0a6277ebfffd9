// The platform model's sensitive-word filter: each sensitive word in a text
// (ASCII letters in any case, other bytes as they are) replaced by one * a
// UTF-8 character, the longest word found at each place, then on after it.
// Linear in the text and in the words: an Aho-Corasick automaton over the
// words read backwards, run once over the text from its end, gives the
// longest word that starts at each place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class WordFilter {
 public:
  explicit WordFilter(const std::vector<std::string>& words);
  // Filters `text` in place; returns how many words it found.
  std::int32_t filter(std::string& text) const;

 private:
  // The child of `node` by `byte`, or 0 (the root is no node's child).
  std::uint32_t child(std::uint32_t node, unsigned char byte) const;

  // The nodes: the words' reversed prefixes, in the order they were made;
  // each node's edges side by side, sorted by byte.
  std::vector<std::uint32_t> first_edge_;  // per node, and one past the last
  std::vector<unsigned char> edge_byte_;
  std::vector<std::uint32_t> edge_child_;
  std::vector<std::uint32_t> fail_;     // the longest proper suffix that is a node
  std::vector<std::uint32_t> longest_;  // the longest word that ends this node's text
};

}  // namespace sim
