// The check mode's comparison of one step with the comment lines after it.
// (Whole recordings are replayed by the scenario_check_* tests, one process
// each, since a recording numbers the stand-in's objects from the start.)
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/scenario/check.h"

namespace {

std::vector<std::string> compare(const std::vector<std::string>& came, const std::vector<std::string>& comments) {
  scenario::Checker checker;
  checker.played(5, {"fire", false, "", came, {}});
  for (std::size_t i = 0; i < comments.size(); ++i) checker.comment(6 + static_cast<int>(i), comments[i]);
  checker.settle();
  std::vector<std::string> reported;
  for (const scenario::Difference& d : checker.take()) {
    EXPECT_EQ(d.line, 5) << d.what;
    reported.push_back(d.what);
  }
  return reported;
}

// One missing or extra line is reported as that and no more; a wrong line
// as what was expected and what came.
TEST(ScenarioChecker, AlignsWhatCameWithWhatWasExpected) {
  struct Case {
    std::vector<std::string> came, comments, reported;
  };
  const Case cases[] = {
      {{"{}", "log [4] a"}, {"#   {}", "#   log [4] b"}, {"fire: expected log [4] b, came log [4] a"}},
      {{"A", "C", "D"}, {"#   A", "#   B", "#   C", "#   D"}, {"fire: expected B, it did not come"}},
      {{"X", "A", "B"}, {"#   A", "#   B"}, {"fire: came X, not expected"}},
      {{"A", "X", "Y"}, {"#   A", "#   B"}, {"fire: expected B, came X", "fire: came Y, not expected"}},
      {{"A", "A"}, {"#   A"}, {"fire: came A, not expected"}},
      // Nothing expected means nothing posted and nothing logged.
      {{"A"}, {"# a plain comment"}, {"fire: came A, not expected"}},
      // Windows line ends and an indented comment change nothing.
      {{"A", "B"}, {"#   A\r", "  #   B"}, {}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compare(c.came, c.comments), c.reported) << "came " << ::testing::PrintToString(c.came);
  }
}

// In a recording that notes its SDK calls, each is compared with what came,
// field by field where the call is the same, at its own line.
TEST(ScenarioChecker, NamesEachFieldOfAnSdkCallThatDiffers) {
  struct Case {
    std::vector<std::string> came, comments;
    std::vector<std::pair<int, std::string>> reported;
  };
  const std::string step = "railSetLeaderboardEntryBest(\"S\", 6500, \"a b\")";
  const Case cases[] = {
      {{"H#5.Upload kind=2 score=6500 extra_info=\"a b\""},
       {"# -> 1", "# sdk H#5.Upload kind=2 score=6000 extra_info=\"a c\""},
       {{7, step + ": SDK call H#5.Upload: score 6000 expected, 6500 came; extra_info \"a c\" expected, \"a b\" came"}}},
      {{"H#5.Upload kind=2"}, {"# -> 1", "# sdk H#5.Upload kind=2 tag=\"\""},
       {{7, step + ": SDK call H#5.Upload: tag \"\" expected, it did not come"}}},
      {{"H#6.Upload kind=2"}, {"# -> 1", "# sdk H#5.Upload kind=2"},
       {{7, step + ": SDK call expected H#5.Upload kind=2, came H#6.Upload kind=2"}}},
      {{"A x=1", "B y=2"}, {"# -> 1", "# sdk B y=2"}, {{5, step + ": SDK call came A x=1, not expected"}}},
      {{}, {"# -> 1", "# sdk A x=1"}, {{7, step + ": SDK call expected A x=1, it did not come"}}},
      {{"A x=1"}, {"# -> 1", "# sdk A x=1"}, {}},
  };
  for (const Case& c : cases) {
    scenario::Checker checker;
    checker.set_recording(true, true);
    checker.played(5, {step, true, "1", {}, c.came});
    for (std::size_t i = 0; i < c.comments.size(); ++i) checker.comment(6 + static_cast<int>(i), c.comments[i]);
    checker.settle();
    std::vector<std::pair<int, std::string>> reported;
    for (const scenario::Difference& d : checker.take()) reported.emplace_back(d.line, d.what);
    EXPECT_EQ(reported, c.reported) << ::testing::PrintToString(c.comments);
  }
}

}  // namespace
