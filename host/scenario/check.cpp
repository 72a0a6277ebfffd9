#include "host/scenario/check.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/scenario_text.h"

namespace scenario {

namespace {

using scenario_text::kOutputMark;
using scenario_text::kResultMark;

bool starts_with(std::string_view s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Beyond this many pairs of lines the alignment would cost more than it
// helps; the lines are then compared in order.
constexpr std::size_t max_alignment_cells = std::size_t{1} << 22;

// Walks the lines that came against those expected, aligned on a longest
// common subsequence, so that one missing or extra line is reported as that
// and does not turn every line after it into a difference. Between two
// aligned lines, expected and came are paired in order; what is left over
// was missing or extra.
template <class Report>
void compare_lines(const std::vector<std::string>& want, const std::vector<std::string>& got, Report report) {
  std::size_t front = 0;
  while (front < want.size() && front < got.size() && want[front] == got[front]) ++front;
  std::size_t back = 0;
  while (back < want.size() - front && back < got.size() - front &&
         want[want.size() - 1 - back] == got[got.size() - 1 - back])
    ++back;
  const std::size_t n = want.size() - front - back;
  const std::size_t m = got.size() - front - back;
  auto w = [&](std::size_t i) -> const std::string& { return want[front + i]; };
  auto g = [&](std::size_t j) -> const std::string& { return got[front + j]; };

  std::vector<std::size_t> missing, extra;
  auto flush = [&]() {
    const std::size_t pairs = std::min(missing.size(), extra.size());
    for (std::size_t k = 0; k < pairs; ++k) report("expected " + w(missing[k]) + ", came " + g(extra[k]));
    for (std::size_t k = pairs; k < missing.size(); ++k) report("expected " + w(missing[k]) + ", it did not come");
    for (std::size_t k = pairs; k < extra.size(); ++k) report("came " + g(extra[k]) + ", not expected");
    missing.clear();
    extra.clear();
  };
  if (n == 0 || m == 0 || (n + 1) * (m + 1) > max_alignment_cells) {
    for (std::size_t i = 0; i < n; ++i) missing.push_back(i);
    for (std::size_t j = 0; j < m; ++j) extra.push_back(j);
    flush();
    return;
  }
  // lcs[i * (m + 1) + j]: the longest common subsequence of w(i..) and g(j..).
  std::vector<std::size_t> lcs((n + 1) * (m + 1), 0);
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i * (m + 1) + j] = w(i) == g(j) ? lcs[(i + 1) * (m + 1) + j + 1] + 1
                                          : std::max(lcs[(i + 1) * (m + 1) + j], lcs[i * (m + 1) + j + 1]);
    }
  }
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && w(i) == g(j)) {
      flush();
      ++i;
      ++j;
    } else if (j == m || (i < n && lcs[(i + 1) * (m + 1) + j] >= lcs[i * (m + 1) + j + 1])) {
      missing.push_back(i++);
    } else {
      extra.push_back(j++);
    }
  }
  flush();
}

}  // namespace

void Checker::comment(int line, const std::string& raw) {
  std::string_view text = raw;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
  const bool is_result = starts_with(text, kResultMark);
  if (window_ == Window::bad || (!is_result && !starts_with(text, kOutputMark))) return;
  if (window_ == Window::closed) {
    report(line, std::string(is_result ? "a result line" : "an output line") + " that follows no export call" +
                     (is_result ? "" : " or fire"));
    return;
  }
  if (!is_result) {
    expected_.lines.emplace_back(text.substr(kOutputMark.size()));
    return;
  }
  if (expected_.result_lines.empty()) expected_.result = text.substr(kResultMark.size());
  expected_.result_lines.push_back(line);
}

void Checker::compare(int line, const StepOutput& output, const Expected& expected) {
  const std::string& step = output.step;
  if (!expected.result_lines.empty() && output.has_result && expected.result != output.result) {
    report(line, step + ": expected -> " + expected.result + ", came -> " + output.result);
  }
  compare_lines(expected.lines, output.lines, [&](const std::string& what) { report(line, step + ": " + what); });
  // Result lines where there is none, or a second one, at their own lines.
  for (std::size_t i = 0; i < expected.result_lines.size(); ++i) {
    if (!output.has_result) {
      report(expected.result_lines[i], "fire has no result, the line says -> " + expected.result);
    } else if (i > 0) {
      report(expected.result_lines[i], "a second result line for the call of line " + std::to_string(line));
    }
  }
}

void Checker::settle() {
  if (window_ == Window::open) compare(line_, output_, expected_);
  if (window_ == Window::deferred) deferred_[line_] = std::move(expected_);
  window_ = Window::closed;
  // Emptied, their buffers kept for the next step.
  output_.clear();
  expected_.clear();
}

void Checker::played(int line, StepOutput& output) {
  settle();
  window_ = Window::open;
  line_ = line;
  std::swap(output_, output);
}

void Checker::bad_line() {
  settle();
  window_ = Window::bad;
}

void Checker::deferred(int line) {
  settle();
  window_ = Window::deferred;
  line_ = line;
}

void Checker::played_deferred(int line, const StepOutput& output) {
  const auto it = deferred_.find(line);
  compare(line, output, it != deferred_.end() ? it->second : Expected{});
  if (it != deferred_.end()) deferred_.erase(it);
}

std::vector<Difference> Checker::take() { return std::exchange(found_, {}); }

void Checker::report(int line, std::string what) {
  found_.push_back({line, std::move(what)});
  ++count_;
}

}  // namespace scenario
