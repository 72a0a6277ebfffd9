/*
 * Turns a list of words into a trie of their reversed, lowercased bytes with fail links, then uses
 * it to mask those words in a text. The constructor builds everything once, and filter only reads
 * it and keeps its running state in locals. filter makes two passes: one from the text's end notes
 * the longest word starting at each byte, and one from the front writes the output. Node 0 is the
 * root throughout, and as an answer from child it means there is no such edge.
 */
#include "sim/backend/word_filter.h"

#include <algorithm>

namespace sim {

namespace {

unsigned char lower(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

}  // namespace

WordFilter::WordFilter(const std::vector<std::string>& words) {
  std::vector<std::string> backwards;
  backwards.reserve(words.size());
  for (const std::string& w : words) {
    std::string b(w.rbegin(), w.rend());
    for (char& c : b) c = static_cast<char>(lower(c));
    if (!b.empty()) backwards.push_back(std::move(b));
  }
  // std::string orders its chars as unsigned bytes, the same order child's binary search over
  // edge_byte_ relies on, bytes above 127 included.
  std::sort(backwards.begin(), backwards.end());
  backwards.erase(std::unique(backwards.begin(), backwards.end()), backwards.end());

  // The trie, node by node as the sorted words first reach them: a node's
  // children come in the order of their bytes.
  std::vector<std::uint32_t> parent{0};
  std::vector<unsigned char> byte{0};
  std::vector<std::uint32_t> length{0};  // the word a node ends, 0 for none
  std::vector<std::uint32_t> path{0};    // the previous word's node at each depth
  const std::string* previous = nullptr;
  for (const std::string& w : backwards) {
    std::size_t common = 0;
    while (previous != nullptr && common < previous->size() && common < w.size() && (*previous)[common] == w[common])
      ++common;
    // Keeps the root and the nodes shared with the previous word; path[d] is then the parent of
    // the node for byte d.
    path.resize(common + 1);
    for (std::size_t d = common; d < w.size(); ++d) {
      path.push_back(static_cast<std::uint32_t>(parent.size()));
      parent.push_back(path[d]);
      byte.push_back(static_cast<unsigned char>(w[d]));
      length.push_back(0);
    }
    length[path[w.size()]] = static_cast<std::uint32_t>(w.size());
    previous = &w;
  }
  const std::size_t nodes = parent.size();
  // Counts each node's children one slot late, so the running sum gives where its edges begin.
  // Words "b" and "ab" make nodes 1 "b" and 2 "ba", and first_edge_ becomes 0, 1, 2, 2.
  first_edge_.assign(nodes + 1, 0);
  for (std::size_t v = 1; v < nodes; ++v) ++first_edge_[parent[v] + 1];
  for (std::size_t v = 1; v <= nodes; ++v) first_edge_[v] += first_edge_[v - 1];
  edge_byte_.resize(nodes - 1);
  edge_child_.resize(nodes - 1);
  std::vector<std::uint32_t> next(first_edge_.begin(), first_edge_.end() - 1);
  for (std::size_t v = 1; v < nodes; ++v) {
    const std::uint32_t e = next[parent[v]]++;
    edge_byte_[e] = byte[v];
    edge_child_[e] = static_cast<std::uint32_t>(v);
  }

  // Breadth first, so that a node's fail link is done before its own.
  fail_.assign(nodes, 0);
  longest_.assign(nodes, 0);
  std::vector<std::uint32_t> queue{0};
  queue.reserve(nodes);
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::uint32_t v = queue[q];
    for (std::uint32_t e = first_edge_[v]; e < first_edge_[v + 1]; ++e) {
      const std::uint32_t c = edge_child_[e];
      std::uint32_t f = 0;
      if (v != 0) {
        for (std::uint32_t at = fail_[v];; at = fail_[at]) {
          f = child(at, edge_byte_[e]);
          if (f != 0 || at == 0) break;
        }
      }
      fail_[c] = f;
      // A node's own word is longer than any found through its fail link, so it wins; f is nearer
      // the root and already has its value.
      longest_[c] = length[c] != 0 ? length[c] : longest_[f];
      queue.push_back(c);
    }
  }
}

std::uint32_t WordFilter::child(std::uint32_t node, unsigned char b) const {
  const auto first = edge_byte_.begin() + first_edge_[node];
  const auto last = edge_byte_.begin() + first_edge_[node + 1];
  const auto at = std::lower_bound(first, last, b);
  return at != last && *at == b ? edge_child_[static_cast<std::size_t>(at - edge_byte_.begin())] : 0;
}

std::int32_t WordFilter::filter(std::string& text) const {
  if (edge_child_.empty() || text.empty()) return 0;
  // From the end: the longest word that starts at each byte.
  std::vector<std::uint32_t> starting(text.size());
  std::uint32_t state = 0;
  // With words "he" and "she", the text "She" gives starting = 3, 2, 0, so the second pass writes
  // "***" and returns 1.
  for (std::size_t i = text.size(); i-- > 0;) {
    const unsigned char b = lower(text[i]);
    for (;;) {
      const std::uint32_t next = child(state, b);
      if (next != 0 || state == 0) {
        state = next;
        break;
      }
      // Each fail link leads to a shorter text, so this ends at the root at the latest.
      state = fail_[state];
    }
    starting[i] = longest_[state];
  }
  std::int32_t found = 0;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t n = starting[i];
    if (n == 0) {
      out += text[i++];
      continue;
    }
    ++found;
    for (std::size_t k = i; k < i + n; ++k) {
      // Continuation bytes add nothing, so a three-byte character leaves one * and the text gets
      // shorter.
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) out += '*';  // one per UTF-8 character
    }
    i += n;
  }
  text = std::move(out);
  return found;
}

}  // namespace sim
