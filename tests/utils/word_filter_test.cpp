// The sensitive-word filter: railFilterBadWords keeps the SDK's text,
// railCheckBadWords its verdict number, from one and the same call.
#include "tests/support/kestrane_test.h"

class WordFilterTest : public KestraneTest {
 protected:
  void SetUp() override {
    KestraneTest::SetUp();
    ASSERT_EQ(init(), 1);
    sim_reset();
  }
  void answer(const std::string& text, std::int32_t number) {
    sim_answer_text("UtilsService.DirtyWordsFilter", text.data(), static_cast<std::uint32_t>(text.size()));
    sim_answer_i32("UtilsService.DirtyWordsFilter", number);
  }
};

using WordFilterBeforeInitTest = KestraneTest;

TEST_F(WordFilterBeforeInitTest, RefusedWithoutSdkCalls) {
  EXPECT_EQ(runner.call_text("railFilterBadWords", "bad"), "");
  EXPECT_EQ(runner.call("railCheckBadWords", "bad"), -1);
  EXPECT_TRUE(simtest::calls().empty());
}

TEST_F(WordFilterTest, BothExportsMakeTheSameCallAndKeepTheirHalf) {
  answer("*** word", 3);
  EXPECT_EQ(runner.call_text("railFilterBadWords", "bad word"), "*** word");
  EXPECT_EQ(runner.call("railCheckBadWords", "bad word"), 3);
  const std::vector<std::string> expected{"RailFactory()", "RailFactory.UtilsService()",
                                          "UtilsService.DirtyWordsFilter(\"bad word\", 1)"};
  std::vector<std::string> twice = expected;
  twice.insert(twice.end(), expected.begin(), expected.end());
  EXPECT_EQ(simtest::calls(), twice);
}

TEST_F(WordFilterTest, EmptyTextIsPassedAsAnSdkTextHoldingOnlyItsZero) {
  runner.call_text("railFilterBadWords", "");
  runner.call("railCheckBadWords", "");
  for (std::uint32_t call : {2u, 5u}) {
    const SimArg text = simtest::arg(call, 0);
    ASSERT_NE(text.data, nullptr);
    EXPECT_EQ(text.count, 1u);
    EXPECT_EQ(text.data[0], '\0');
    EXPECT_EQ(simtest::arg(call, 1).i32, 1);
  }
}

TEST_F(WordFilterTest, ResultTextIsCutAtItsFirstZeroAndNumbersKeepTheirSign) {
  answer(std::string("ok\0hidden", 9), -2);
  EXPECT_EQ(runner.call_text("railFilterBadWords", "x"), "ok");
  EXPECT_EQ(runner.call("railCheckBadWords", "x"), -2);
}

TEST_F(WordFilterTest, UntouchedRecordGivesEmptyTextAndZero) {
  sim_answer_result("UtilsService.DirtyWordsFilter", 5);
  EXPECT_EQ(runner.call_text("railFilterBadWords", "x"), "");
  EXPECT_EQ(runner.call("railCheckBadWords", "x"), 0);
}

TEST_F(WordFilterTest, OneBufferForAllFilterCalls) {
  answer("first", 0);
  const char* first = runner.call_text_pointer("railFilterBadWords", "a");
  answer("second", 0);
  const char* second = runner.call_text_pointer("railFilterBadWords", "b");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "second");
}

TEST_F(WordFilterTest, WithoutAServiceTheFilterIsEmptyAndTheCheckRefused) {
  answer("text", 0);
  sim_answer_null_object("RailFactory.UtilsService", 1);
  EXPECT_EQ(runner.call_text("railFilterBadWords", "x"), "");
  EXPECT_EQ(runner.call("railCheckBadWords", "x"), -1);
  EXPECT_EQ(simtest::calls_starting("UtilsService").size(), 0u);
}
