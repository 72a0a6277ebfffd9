#include "host/scenario/check.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/scenario_text.h"
#include "host/scenario/sdk_calls.h"

namespace scenario {

namespace {

using scenario_text::kOutputMark;
using scenario_text::kResultMark;
using scenario_text::kSdkMark;

// Several times a line, with a constant prefix: compared in place.
inline bool starts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::char_traits<char>::compare(s.data(), prefix.data(), prefix.size()) == 0;
}

// Beyond this many pairs of lines the alignment would cost more than it
// helps; the lines are then compared in order.
constexpr std::size_t max_alignment_cells = std::size_t{1} << 22;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Walks the lines that came against those expected, aligned on a longest
// common subsequence, so that one missing or extra line is reported as that
// and does not turn every line after it into a difference. Between two
// aligned lines, expected and came are paired in order; what is left over
// was missing or extra: report(i, j) gets the index of each line expected
// and of each that came, kNone for the one it lacks.
template <class Report>
void compare_lines(const Lines& want, const Lines& got, Report report) {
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
    for (std::size_t k = 0; k < pairs; ++k) report(front + missing[k], front + extra[k]);
    for (std::size_t k = pairs; k < missing.size(); ++k) report(front + missing[k], kNone);
    for (std::size_t k = pairs; k < extra.size(); ++k) report(kNone, front + extra[k]);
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

// "expected A, came B", "expected A, it did not come", "came B, not expected".
std::string expected_and_came(const std::string* want, const std::string* got) {
  if (want == nullptr) return "came " + *got + ", not expected";
  return "expected " + *want + ", " + (got != nullptr ? "came " + *got : std::string("it did not come"));
}

// How two SDK calls of the same key differ, field by field.
std::string field_differences(const std::vector<SdkField>& want, const std::vector<SdkField>& got) {
  std::string out;
  std::vector<bool> matched(got.size(), false);
  auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  for (const SdkField& w : want) {
    std::size_t j = 0;
    while (j < got.size() && (matched[j] || got[j].name != w.name)) ++j;
    const std::string name(w.name);
    if (j == got.size()) {
      add(name + " " + std::string(w.value) + " expected, it did not come");
      continue;
    }
    matched[j] = true;
    if (got[j].value != w.value) add(name + " " + std::string(w.value) + " expected, " + std::string(got[j].value) + " came");
  }
  for (std::size_t j = 0; j < got.size(); ++j) {
    if (!matched[j]) add(std::string(got[j].name) + " " + std::string(got[j].value) + " came, not expected");
  }
  return out;
}

}  // namespace

void Checker::comment(int line, std::string_view raw) {
  std::string_view text = raw;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
  const bool is_result = starts_with(text, kResultMark);
  const bool is_sdk = notes_sdk_calls_ && starts_with(text, kSdkMark);
  if (window_ == Window::bad || (!is_result && !is_sdk && !starts_with(text, kOutputMark))) return;
  if (window_ == Window::closed) {
    report(line, std::string(is_result ? "a result line" : is_sdk ? "an SDK call line" : "an output line") +
                     " that follows no export call" + (is_result ? "" : " or fire"));
    return;
  }
  if (is_sdk) {
    expected_.sdk.add(text.substr(kSdkMark.size()));
    expected_.sdk_lines.push_back(line);
    return;
  }
  if (!is_result) {
    expected_.lines.add(text.substr(kOutputMark.size()));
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
  compare_lines(expected.lines, output.lines, [&](std::size_t i, std::size_t j) {
    report(line, step + ": " + expected_and_came(i != kNone ? &expected.lines[i] : nullptr,
                                                 j != kNone ? &output.lines[j] : nullptr));
  });
  if (notes_sdk_calls_) compare_sdk_calls(line, output, expected);
  // Written by the recorder, every call has its result line.
  if (recording_ && output.has_result && expected.result_lines.empty()) {
    report(line, step + ": no \"" + std::string(kResultMark) +
                     "\" line for it, which every call of a recording has (a call added, a line taken out?)");
  }
  // Result lines where there is none, or a second one, at their own lines.
  for (std::size_t i = 0; i < expected.result_lines.size(); ++i) {
    if (!output.has_result) {
      report(expected.result_lines[i], "fire has no result, the line says -> " + expected.result);
    } else if (i > 0) {
      report(expected.result_lines[i], "a second result line for the call of line " + std::to_string(line));
    }
  }
}

// Each difference at the "# sdk" line expected, or at the step's line for a
// call that came unexpected.
void Checker::compare_sdk_calls(int line, const StepOutput& output, const Expected& expected) {
  std::string_view want_key, got_key;
  std::vector<SdkField> want_fields, got_fields;
  compare_lines(expected.sdk, output.sdk, [&](std::size_t i, std::size_t j) {
    const std::string* want = i != kNone ? &expected.sdk[i] : nullptr;
    const std::string* got = j != kNone ? &output.sdk[j] : nullptr;
    const int at = want != nullptr ? expected.sdk_lines[i] : line;
    if (want != nullptr && got != nullptr && split_sdk_line(*want, want_key, want_fields) &&
        split_sdk_line(*got, got_key, got_fields) && want_key == got_key) {
      const std::string fields = field_differences(want_fields, got_fields);
      if (!fields.empty()) {
        report(at, output.step + ": SDK call " + std::string(want_key) + ": " + fields);
        return;
      }
    }
    report(at, output.step + ": SDK call " + expected_and_came(want, got));
  });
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
  output_.swap(output);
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
