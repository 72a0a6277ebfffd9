// Bad input through every export: for each argument in turn, the values a
// script can pass by mistake, with the other arguments ordinary. Each call
// must give a finite number or a readable text, and must not upset the SDK.
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/kestrane_test.h"
#include "tests/sweep/export_table.h"

namespace {

using exports::Export;
using exports::Result;
using exports::Value;

// The ordinary value of an argument: a name, an id and a file name at once,
// so that the set-up below makes it known to every subsystem.
const char* const kName = "42";

std::vector<double> bad_numbers() {
  return {std::nan(""), INFINITY, -INFINITY, -1.0, 0.0, 2147483648.0, 4294967296.0, 18446744073709551616.0};
}

std::vector<std::string> bad_texts() {
  std::string every_byte;
  for (int b = 1; b <= 255; ++b) every_byte.push_back(static_cast<char>(b));
  // Digits, so that an id read from it overflows 64 bits too.
  return {"", std::string(100000, '9'), every_byte};
}

std::string shown(const std::string& text) {
  if (text.size() <= 16) return "\"" + text + "\"";
  return "a text of " + std::to_string(text.size()) + " bytes";
}

class SweepTest : public KestraneTest {
 protected:
  // Initialised, every subsystem set up, its data loaded, and kName known
  // everywhere, so that bad values reach as deep as they can.
  void set_up_everything() {
    ASSERT_EQ(init(), 1.0);
    for (const char* setup : {"railInitAcheivements", "railInitStats", "railInitLeaderboards", "railInitStorage"})
      if_built(setup);
    if_built("railGetUserInfo", kName);
    if_built("railLoadLeaderboard", kName);
    if_built("railLoadLeaderboardRange", kName, 1, 10, 0);
    if_built("railLoadOtherAchieveInfo", kName);
    if_built("railLoadOtherStatsInfo", kName);
    for (int id : {2101, 2103, 2001}) simtest::queue(id);
    fire();
    events();
  }

  template <class... Args>
  void if_built(const char* name, Args... args) {
    if (runner.symbol(name) != nullptr) runner.call(name, args...);
  }

  // Answers that lead the exports down their longer paths.
  static void answer_generously() {
    sim_answer_flag("StorageService.IsFileExist", 1);
    sim_answer_i32("StorageFile.GetSize", 5);
    sim_answer_text("StorageFile.Read", "hello", 5);
    sim_answer_u32("StorageFile.Write", 2);
    sim_answer_u32("LeaderboardEntries.GetEntriesCount", 2);
    sim_answer_text("LeaderboardEntries.GetLeaderboardEntry", "extra", 5);
    sim_answer_text("PlayerAchievements.GetAchievementInfo", "info", 4);
    sim_answer_text("UtilsService.DirtyWordsFilter", "***", 3);
  }

  std::vector<const Export*> resolved() {
    std::vector<const Export*> out;
    std::string skipped;
    for (const Export& e : exports::all()) {
      if (e.args == "pppp") continue;  // takes the host's callbacks, not script values
      if (runner.symbol(e.name) != nullptr) {
        out.push_back(&e);
      } else {
        skipped += std::string(" ") + e.name;
      }
    }
    if (!skipped.empty()) std::cout << "sweep: not built yet, skipped:" << skipped << "\n";
    return out;
  }

  // Calls `e` once per bad value of each argument. `before_init` also holds
  // every result to the refusal an export gives before initialisation.
  void sweep(const Export& e, bool before_init) {
    const std::string kinds = e.args;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      std::vector<Value> args(kinds.size());
      for (std::size_t j = 0; j < kinds.size(); ++j) {
        args[j].number = 1;
        args[j].text = kName;
      }
      if (kinds[i] == 'n') {
        for (double v : bad_numbers()) {
          args[i].number = v;
          check(e, args, "argument " + std::to_string(i + 1) + " = " + std::to_string(v), before_init);
        }
      } else {
        for (const std::string& v : bad_texts()) {
          args[i].text = v;
          check(e, args, "argument " + std::to_string(i + 1) + " = " + shown(v), before_init);
        }
      }
    }
    if (kinds.empty()) check(e, {}, "no arguments", before_init);
  }

  void check(const Export& e, const std::vector<Value>& args, const std::string& what, bool before_init) {
    SCOPED_TRACE(std::string(e.name) + ", " + what);
    const exports::Outcome out = exports::call(e, runner.symbol(e.name), args);
    const bool lifecycle = std::strcmp(e.name, "railInitialize") == 0 || std::strcmp(e.name, "railFinalize") == 0;
    if (e.result == Result::number) {
      EXPECT_TRUE(std::isfinite(out.number)) << "gave " << out.number;
      if (before_init && !lifecycle) EXPECT_EQ(out.number, -1.0) << "refusal before initialisation";
    } else if (e.result == Result::text) {
      ASSERT_NE(out.text, nullptr);
      EXPECT_LT(strnlen(out.text, 1 << 20), std::size_t{1} << 20) << "no terminating zero in sight";
      if (before_init) EXPECT_STREQ(out.text, "");
    }
    for (const std::string& err : simtest::errors()) ADD_FAILURE() << "SDK stand-in: " << err;
    events();
    // The two lifecycle exports change the state the sweep runs in: back to it.
    if (lifecycle) {
      runner.call("railFinalize");
      EXPECT_EQ(sim_live_objects(nullptr), 0u) << "SDK objects still held after railFinalize";
      sim_reset();
      if (!before_init) {
        answer_generously();
        set_up_everything();
      }
    }
  }
};

TEST_F(SweepTest, BadValuesBeforeInitialisationAreRefused) {
  for (const Export* e : resolved()) sweep(*e, true);
}

TEST_F(SweepTest, BadValuesWithEverythingSetUpGiveSaneResults) {
  answer_generously();
  set_up_everything();
  for (const Export* e : resolved()) sweep(*e, false);
}

}  // namespace
