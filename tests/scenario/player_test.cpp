// The scenario runner: bad lines are reported with the line and a reason that
// says what to write instead, and make no call; the run stops at the first
// bad line unless asked to go on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/scenario_text.h"
#include "host/scenario/player.h"
#include "host/scenario/tokens.h"
#include "host/scenario/values.h"
#include "tests/support/kestrane_test.h"

namespace {

class ScenarioPlayerTest : public KestraneTest {
 protected:
  std::ostringstream out, err;
  scenario::Player player{runner, out, err};
};

TEST_F(ScenarioPlayerTest, BadLinesNameTheFault) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"railFoo(1)", "unknown export \"railFoo\""},
      {"railinitialize(\"1\", 7)", "unknown export \"railinitialize\""},
      {"railInitialize(\"2000123\")", "railInitialize takes 2 arguments (gameId: text, asyncId: number), got 1"},
      {"railFinalize(1)", "railFinalize takes 0 arguments, got 1"},
      {"railInitialize(2000123, 7)", "argument 1 (gameId) of railInitialize is a text: write it in quotes"},
      {"railInitialize(\"1\", \"7\")", "argument 2 (asyncId) of railInitialize is a number, got the text \"7\""},
      {"railInitialize(\"1\", 7x)", "argument 2 (asyncId) of railInitialize: 7x is not a number"},
      {"railInitialize(\"1\", 7", "expected , or ) after argument 2 of railInitialize"},
      {"railInitialize(\"1\",, 7)", "expected an argument"},
      {"railFinalize() x", "nothing may follow the call of railFinalize"},
      {"railInitialize(\"abc, 7)", "has no closing quote"},
      {"railInitialize(\"a\\q\", 7)", "unknown escape \\q"},
      {"RegisterCallbacks(\"a\", \"b\", \"c\", \"d\")", "called by the runner itself"},
      {"fire now", "fire takes nothing after it"},
      {"frobnicate 1", "unknown step \"frobnicate 1\""},
      {"answer u32 UtilsService.GetTimeFromServer -1", "-1 is not a u32 value"},
      {"answer flag RailInitialize 256", "256 is not a flag value"},
      {"answer i32 Key 2147483648", "2147483648 is not a i32 value"},
      {"answer u64 PlayerService.GetRailID 18446744073709551616", "is not a u64 value"},
      {"answer u64 PlayerService.GetRailID", "answer u64 takes 2 values (key: key, value: u64), got 1"},
      {"answer text Key plain", "expected a quoted text, got plain"},
      {"event", "event needs the SDK event id first"},
      {"event 2 color=3", "unknown event field \"color\""},
      {"event 2 value0", "event fields are written field=value"},
      {"event 13501 user.level=3", "user.level needs a user=ID before it"},
      {"event 2201 name=Scores", "event field name: expected a quoted text, got Scores"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(player.step(c.line, error)) << c.line;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.line << "\n  said: " << error;
  }
  // None of them reached the library or the SDK stand-in, nor printed a step.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(sim_call_count(), 0u);
  EXPECT_EQ(sim_queued_events(), 0u);
}

TEST_F(ScenarioPlayerTest, StopsAtTheFirstBadLineUnlessToldToGoOn) {
  const std::string text = "railInitialize(\"2000123\", 7)\n# a comment\n\nbogus\nrailFinalize()\nalso bogus\n";
  std::istringstream stop_in(text);
  EXPECT_EQ(player.play(stop_in, "s.scn", false), 1);
  EXPECT_EQ(err.str(),
            "s.scn:4: error: unknown step \"bogus\": expected an export call such as "
            "railInitialize(\"2000123\", 7), fire, note, event, nested or one of: answer result; answer i32; "
            "answer u32; answer u64; answer f64; answer flag; answer text; answer null_object; "
            "leaderboard entry; entries count; entries entry; storage file; model manual_clock; "
            "model state_folder; wait\n");
  EXPECT_EQ(out.str().find("railFinalize"), std::string::npos);

  err.str("");
  out.str("");
  std::istringstream go_in(text);
  EXPECT_EQ(player.play(go_in, "s.scn", true), 2);
  EXPECT_NE(out.str().find("railFinalize() -> 0"), std::string::npos);
  EXPECT_NE(err.str().find("s.scn:6: error:"), std::string::npos);
}

// Lines are read a block at a time: a line across two blocks, one longer
// than a block, Windows line ends and a last line without its line feed
// are each one line, numbered as they stand.
TEST_F(ScenarioPlayerTest, ReadsEveryLineWhateverItsLengthAndEnd) {
  const std::string long_note(200000, 'x');
  std::string text = "note a\r\n\nnote " + long_note + "\n";
  std::string printed = "# a\n# " + long_note + "\n";
  for (int i = 0; i < 20000; ++i) {
    text += "note " + std::to_string(i) + (i % 2 == 0 ? "\n" : "\r\n");
    printed += "# " + std::to_string(i) + "\n";
  }
  text += "bogus";
  std::istringstream in(text);
  EXPECT_EQ(player.play(in, "s.scn", true), 1);
  EXPECT_EQ(out.str(), printed);
  EXPECT_EQ(err.str().substr(0, 41), "s.scn:20004: error: unknown step \"bogus\":");
}

TEST_F(ScenarioPlayerTest, PrintsStepsResultsAndEvents) {
  const std::string text =
      "note start\n"
      "answer flag RailInitialize 1\n"
      "railInitialize(\"2000123\", 7.5)\n"
      "event 2 value0=-5 tag=\"\\x01\"\n"
      "event 2 value0=0\n"
      "fire\n";
  std::istringstream in(text);
  EXPECT_EQ(player.play(in, "s.scn", false), 0) << err.str();
  EXPECT_EQ(out.str(),
            "# start\n"
            "answer flag RailInitialize 1\n"
            "railInitialize(\"2000123\", 7.5) -> 1\n"
            "event 2 value0=-5 tag=\"\\x01\"\n"
            "event 2 value0=0\n"
            "fire\n"
            "  {\"id\":7.5,\"msgType\":1000,\"msgValue\":-5}\n");
}

// What a recording says an entries object held goes over what its download
// fetched, and stays until the next entries count for that object.
TEST_F(ScenarioPlayerTest, EntriesDirectivesGoOverWhatADownloadFetched) {
  std::string error;
  auto play = [&](const std::string& line) {
    EXPECT_TRUE(player.step(line, error)) << line << ": " << error;
  };
  for (const char* line : {"answer flag RailInitialize 1", "railInitialize(\"1\", 7)", "railInitLeaderboards()",
                           "railLoadLeaderboard(\"S\")", "leaderboard entry \"S\" 5 50 1 \"board\"",
                           "leaderboard entry \"S\" 6 60 2 \"board\"", "railLoadLeaderboardRange(\"S\", 1, 10, 0)"})
    play(line);
  // The stand-in numbers objects across the whole test program.
  const std::vector<std::string> requests = simtest::calls_starting("LeaderboardEntries#");
  ASSERT_FALSE(requests.empty());
  const std::string object = requests[0].substr(19, requests[0].find('.') - 19);
  auto data = [&] { return runner.call_text("railGetLeaderboardData", "S"); };
  const std::string p5 = R"({"extra_info":"board","player_id":"5","rank":1,"value":50.0})";
  const std::string p6 = R"({"extra_info":"board","player_id":"6","rank":2,"value":60.0})";
  EXPECT_EQ(data(), "[" + p6 + "," + p5 + "]\n");
  // One index set: the count stays the download's.
  play("entries entry " + object + " 1 0 9 -1.5 -3 \"\\x01own\"");
  const std::string own = R"({"extra_info":"\u0001own","player_id":"9","rank":-3,"value":-1.5})";
  EXPECT_EQ(data(), "[" + own + "," + p5 + "]\n");
  // A count holds no entry yet; an entry's own failure leaves it out.
  play("entries count " + object + " 3");
  EXPECT_EQ(data(), "[]\n");
  play("entries entry " + object + " 0 0 7 0.5 4 \"x\"");
  play("entries entry " + object + " 2 3 8 1 1 \"failed\"");
  const std::string p7 = R"({"extra_info":"x","player_id":"7","rank":4,"value":0.5})";
  EXPECT_EQ(data(), "[" + p7 + "]\n");
  // A later download changes nothing; a negative count holds nothing.
  play("railLoadLeaderboardRange(\"S\", 1, 10, 0)");
  EXPECT_EQ(data(), "[" + p7 + "]\n");
  play("entries count " + object + " -2");
  EXPECT_EQ(data(), "[]\n");
  EXPECT_FALSE(player.step("entries count " + object + " 2147483648", error));
  EXPECT_FALSE(player.step("entries entry " + object + " -1 0 1 1 1 \"\"", error));
}

// Windows editors may save a file with a byte-order mark: a scenario and a
// recording read as without one.
TEST_F(ScenarioPlayerTest, ReadsAFileWithAByteOrderMarkAsWithout) {
  const std::string bom = "\xEF\xBB\xBF";
  std::istringstream scenario(bom + "answer flag RailInitialize 1\nrailInitialize(\"1\", 7)\n");
  EXPECT_EQ(player.play(scenario, "s.scn", false), 0) << err.str();
  // Its head still says it is a recording: a call without its result line differs.
  const std::string head = bom + "# Kestrane 0.1.0 session recording, started 2026-12-18 17:30:02.\n";
  for (const auto& [body, differences] : {std::pair<std::string, int>{"railGetGameId()\n# -> \"\"\n", 0},
                                          std::pair<std::string, int>{"railGetGameId()\n", 1}}) {
    std::ostringstream check_out, check_err;
    scenario::Player check(runner, check_out, check_err);
    check.set_check(true);
    std::istringstream recording(head + body + "# end of session\n");
    EXPECT_EQ(check.play(recording, "r.scn", false), 0) << check_err.str();
    EXPECT_EQ(check.differences(), differences) << body << check_err.str();
  }
}

// Under --strict what is otherwise a note fails the run: a refused
// railUseDevBackend, a recording that cannot replay past a line, and one
// cut short; with --check as a difference, else as an error that does not
// stop the run.
TEST_F(ScenarioPlayerTest, StrictFailsWhatIsOtherwiseANote) {
  const std::string head = "# Kestrane 0.1.0 session recording, started 2026-12-18 17:30:02.\n";
  struct Case {
    std::string text;
    bool check;
    const char* reported;  // under --strict, at line 1 (or the last line)
  };
  const Case cases[] = {
      {"railUseDevBackend(\"no-such-profile.ini\")\nrailGetGameId()\n", false,
       "s.scn:1: error: railUseDevBackend was refused: "},
      {"# not replayable: the host registered no callbacks\nrailGetGameId()\n", false,
       "s.scn:1: error: not replayable: the host registered no callbacks (--strict)"},
      {"# not replayable: the host registered no callbacks\nrailGetGameId()\n# -> \"\"\n", true,
       "s.scn:1: difference: not replayable: the host registered no callbacks"},
      {head + "railGetGameId()\n# -> \"\"\n", false,
       "s.scn:3: error: the recording does not end with \"# end of session\""},
      {head + "railGetGameId()\n# -> \"\"\n", true,
       "s.scn:3: difference: the recording does not end with \"# end of session\""},
  };
  for (const Case& c : cases) {
    for (const bool strict : {false, true}) {
      SCOPED_TRACE(c.text + (strict ? " (strict)" : ""));
      std::ostringstream case_out, case_err;
      scenario::Player play(runner, case_out, case_err);
      play.set_check(c.check);
      play.set_strict(strict);
      std::istringstream in(c.text);
      EXPECT_EQ(play.play(in, "s.scn", false), 0);
      EXPECT_EQ(play.failures(), strict ? 1 : 0) << case_err.str();
      EXPECT_EQ(case_err.str().find(c.reported) != std::string::npos, strict) << case_err.str();
      // Either way the run went on past the note: the next step played.
      if (!c.check) {
        EXPECT_NE(case_out.str().find("railGetGameId() -> "), std::string::npos);
      }
    }
  }
}

TEST(ScenarioTokens, TextEscapesGiveExactBytesAndQuoteBack) {
  std::vector<scenario::Token> tokens;
  std::string error;
  ASSERT_TRUE(scenario::tokenize(R"(f("a\"b\\c\x1B\t\xFF", -1.5e3) k=v)", tokens, error)) << error;
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[2].kind, scenario::Token::text);
  EXPECT_EQ(tokens[2].value, std::string("a\"b\\c\x1B\t\xFF"));
  EXPECT_EQ(tokens[4].value, "-1.5e3");
  EXPECT_EQ(tokens[7].kind, scenario::Token::equals);
  EXPECT_EQ(scenario_text::quote(tokens[2].value), R"("a\"b\\c\x1B\t)" "\xFF\"");
  EXPECT_EQ(scenario_text::quote(tokens[2].value, scenario_text::ByteEscape::unicode), R"("a\"b\\c\u001B\t)" "\xFF\"");
  EXPECT_FALSE(scenario::tokenize(R"(f("\x4"))", tokens, error));
  EXPECT_EQ(error, "\\x needs two hex digits");
}

// An export's number argument reads as strtod reads the whole word, the
// integers' quicker way included: minus zero, leading zeros, the longest
// integers, and words that only strtod takes or nothing takes.
TEST(ScenarioValues, NumbersReadAsStrtodReadsThem) {
  const std::string words[] = {"0", "-0", "-00", "007", "-5", "123456789012345", "-12345678901234",
                               "1234567890123456", "9007199254740993", "1e3", "+1", "0x10", "1.5", "inf", "-nan",
                               "1e400", std::string("1\0x", 3), "", "-", "1x", "--1", " 1"};
  for (const std::string& w : words) {
    char* end = nullptr;
    const double want = std::strtod(w.c_str(), &end);
    const bool good = !w.empty() && *end == '\0';
    double got = 0;
    EXPECT_EQ(scenario::read_number(w, got), good) << ::testing::PrintToString(w);
    if (good) {
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << ::testing::PrintToString(w) << ": " << got;
    }
  }
}

// Long texts are scanned eight bytes at a time: each byte, wherever it falls
// in a word, is written as it is written alone, and reads back.
TEST(ScenarioText, EveryByteAtEveryPlaceOfALongTextQuotesAsAloneAndReadsBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    for (const auto escape : {scenario_text::ByteEscape::hex, scenario_text::ByteEscape::unicode}) {
      const std::string alone = scenario_text::quote(byte, escape);
      for (std::size_t at = 0; at < 18; ++at) {
        const std::string text = std::string(at, 'a') + byte + std::string(23 - at, 'b');
        const std::string quoted = scenario_text::quote(text, escape);
        ASSERT_EQ(quoted, "\"" + std::string(at, 'a') + alone.substr(1, alone.size() - 2) + std::string(23 - at, 'b') +
                              "\"")
            << "byte " << b << " at " << at;
        std::size_t i = 0;
        std::string back, error;
        if (escape == scenario_text::ByteEscape::hex) {
          ASSERT_TRUE(scenario_text::read_quoted(quoted, i, back, error)) << error;
          EXPECT_EQ(back, text) << "byte " << b << " at " << at;
          EXPECT_EQ(i, quoted.size());
        }
      }
    }
  }
}

// Numbers are written as "%.*g" writes them with the fewest digits that read
// back: integers below 1e15 whole, the rest as printf would, over values of
// every size and bit patterns taken at random.
TEST(ScenarioText, NumbersAreWrittenInTheirShortestExactForm) {
  auto as_printf = [](double value) {
    char buf[40];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
      std::snprintf(buf, sizeof buf, "%.0f", value);
      return std::string(buf);
    }
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(buf, sizeof buf, "%.*g", precision, value);
      if (std::strtod(buf, nullptr) == value) break;
    }
    return std::string(buf);
  };
  std::vector<double> values = {0.0, -0.0, 1, -7, 0.1, 1234.5, 1e15, -1e15, 999999999999999.0, 1e-5, 0.0001,
                                1.5e300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 123456789.125,
                                -999999999999999.0, 4294967296.0, -2147483649.0};
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 5000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (double value : values) ASSERT_EQ(scenario_text::format_number(value), as_printf(value)) << as_printf(value);
  EXPECT_EQ(scenario_text::format_number(std::nan("")), "NaN");
  EXPECT_EQ(scenario_text::format_number(-HUGE_VAL), "-Infinity");
}

}  // namespace
