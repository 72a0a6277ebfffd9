// Lines of text for the scenario runner's check mode (a step's output, its
// SDK calls, what a recording expects of them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scenario {

// Lines of text that keep their room when emptied: a replay fills them
// again at every step.
class Lines {
 public:
  Lines() = default;
  Lines(std::vector<std::string> lines) : all_(std::move(lines)), size_(all_.size()) {}
  Lines(const Lines& other) : all_(other.begin(), other.end()), size_(other.size_) {}
  Lines(Lines&& other) noexcept : all_(std::move(other.all_)), size_(std::exchange(other.size_, 0)) {}
  Lines& operator=(Lines&& other) noexcept {
    all_ = std::move(other.all_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::size_t size() const { return size_; }
  const std::string& operator[](std::size_t i) const { return all_[i]; }
  const std::string* begin() const { return all_.data(); }
  const std::string* end() const { return all_.data() + size_; }
  const std::string& back() const { return all_[size_ - 1]; }
  // A new last line, empty, to write into.
  std::string& add() {
    if (size_ == all_.size()) all_.emplace_back();
    std::string& line = all_[size_++];
    line.clear();
    return line;
  }
  void add(std::string_view text) { add().assign(text); }
  void clear() { size_ = 0; }
  void swap(Lines& other) {
    all_.swap(other.all_);
    std::swap(size_, other.size_);
  }

 private:
  std::vector<std::string> all_;  // the first size_ are the lines
  std::size_t size_ = 0;
};

}  // namespace scenario
