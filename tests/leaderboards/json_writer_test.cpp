// The JSON text the game parses, byte for byte, written from the SDK's records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/result_buffer.h"
#include "leaderboards/leaderboard_json.h"
#include "tests/support/prepared_entries.h"

namespace {

std::string entry_text(const PreparedEntry& e) {
  rail::LeaderboardEntryRecord record;
  fill_entry_record(record, e);
  std::string out;
  append_entry_json(out, record);
  return out;
}

// Also notes how often the count was asked for and the indices asked for,
// and fails like an allocation at one.
class FakeEntries final : public PreparedEntries {
 public:
  using PreparedEntries::PreparedEntries;
  std::int32_t EntryCount() override {
    ++counted;
    return PreparedEntries::EntryCount();
  }
  std::int32_t GetEntry(std::uint32_t index, rail::LeaderboardEntryRecord* record) override {
    asked.push_back(index);
    if (index == throw_at) throw std::bad_alloc();
    return PreparedEntries::GetEntry(index, record);
  }

  int counted = 0;
  std::vector<std::uint32_t> asked;
  std::uint32_t throw_at = 0xFFFFFFFFu;
};

std::string document(FakeEntries& entries) {
  std::string out;
  append_entries_json(out, entries);
  return out;
}

}  // namespace

TEST(LeaderboardJson, RealsKeepSeventeenDigitsAndReadAsReals) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {250, "250.0"},
      {0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.10000000000000001"},
      {1234.5, "1234.5"},
      {-3.25, "-3.25"},
      {1e17, "1e+17"},
      {1e16, "10000000000000000.0"},
      {1.5e-7, "1.4999999999999999e-07"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
      {std::nan(""), "null"},
      {inf, "1e+9999"},
      {-inf, "-1e+9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry_text({0, c.value, 0, ""}),
              std::string(R"({"extra_info":"","player_id":"0","rank":0,"value":)") + c.text + "}")
        << c.text;
  }
}

TEST(LeaderboardJson, RanksAreDecimalWithTheirSignAndIdsPlainDigits) {
  const struct {
    std::int32_t rank;
    const char* text;
  } ranks[] = {{1, "1"}, {-42, "-42"}, {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const auto& c : ranks) {
    EXPECT_EQ(entry_text({0, 0, c.rank, ""}),
              std::string(R"({"extra_info":"","player_id":"0","rank":)") + c.text + R"(,"value":0.0})")
        << c.text;
  }
  EXPECT_EQ(entry_text({18446744073709551615ull, 0, 0, ""}),
            R"({"extra_info":"","player_id":"18446744073709551615","rank":0,"value":0.0})");
}

TEST(LeaderboardJson, StringsEscapeOnlyQuotesBackslashesAndControlBytes) {
  const struct {
    std::string raw;
    const char* text;
  } cases[] = {
      {"", R"("")"},
      {"plain text / 100%", R"("plain text / 100%")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {"\x1b[0m", R"("\u001B[0m")"},
      {"\x01\x1f\x0b", R"("\u0001\u001F\u000B")"},
      // A literal backslash and "u001b" is text, not an escape to rewrite.
      {"\\u001b", R"("\\u001b")"},
      // UTF-8, invalid bytes and DEL pass through unchanged.
      {"caf\xc3\xa9 \xff\x80\x7f", "\"caf\xc3\xa9 \xff\x80\x7f\""},
      // The text ends at its first zero byte.
      {std::string("kept\0dropped", 12), R"("kept")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry_text({0, 0, 0, c.raw}),
              std::string(R"({"extra_info":)") + c.text + R"(,"player_id":"0","rank":0,"value":0.0})")
        << c.text;
  }
  // A long text, escapes all through it, comes out whole.
  std::string raw;
  std::string text;
  for (int i = 0; i < 500; ++i) {
    raw += "a\"\x1b";
    text += R"(a\"\u001B)";
  }
  EXPECT_EQ(entry_text({0, 0, 0, raw}), R"({"extra_info":")" + text + R"(","player_id":"0","rank":0,"value":0.0})");
}

TEST(LeaderboardJson, AnExtraInfoWithoutABufferIsAnEmptyString) {
  rail::LeaderboardEntryRecord record;
  record.extra_info.assign(nullptr, 0);
  std::string out;
  append_entry_json(out, record);
  EXPECT_EQ(out, R"({"extra_info":"","player_id":"0","rank":0,"value":0.0})");
}

TEST(LeaderboardJson, ObjectsListMembersInByteOrderWithoutSpaces) {
  EXPECT_EQ(entry_text({0, 250, 1, ""}), R"({"extra_info":"","player_id":"0","rank":1,"value":250.0})");
  // Every number at its longest at once.
  EXPECT_EQ(entry_text({18446744073709551615ull, -2.2250738585072014e-308, std::numeric_limits<std::int32_t>::min(), ""}),
            R"({"extra_info":"","player_id":"18446744073709551615","rank":-2147483648,)"
            R"("value":-2.2250738585072014e-308})");
}

TEST(LeaderboardJson, ADocumentIsOneLineEndingInALineFeedHighestIndexFirst) {
  FakeEntries none(std::vector<PreparedEntry>{});
  EXPECT_EQ(document(none), "[]\n");
  FakeEntries three({{1, 10, 1, "x"}, {2, 20, 2, "broken", 3}, {3, std::nan(""), 3, ""}});
  EXPECT_EQ(document(three), R"([{"extra_info":"","player_id":"3","rank":3,"value":null},)"
                             R"({"extra_info":"x","player_id":"1","rank":1,"value":10.0}])" "\n");
  // Into a block with room each index is asked for once.
  three.asked.clear();
  std::string roomy;
  roomy.reserve(1000);
  append_entries_json(roomy, three);
  EXPECT_EQ(three.asked, (std::vector<std::uint32_t>{2, 1, 0}));
  // Only failed indices: no entry, and no stray comma.
  FakeEntries failing({{1, 10, 1, "", 1}, {2, 20, 2, "", 1}});
  EXPECT_EQ(document(failing), "[]\n");
}

TEST(LeaderboardJson, ANegativeCountIsNoEntriesAndAsksForNone) {
  for (const std::int32_t count : {-1, std::numeric_limits<std::int32_t>::min()}) {
    FakeEntries entries({{1, 10, 1, ""}});
    entries.set_count(count);
    EXPECT_EQ(document(entries), "[]\n") << count;
    EXPECT_TRUE(entries.asked.empty()) << count;
  }
}

std::vector<PreparedEntry> entries_of_sizes(const std::vector<std::size_t>& extra_sizes) {
  std::vector<PreparedEntry> list;
  for (std::uint32_t i = 0; i < extra_sizes.size(); ++i) {
    list.push_back({i, i * 0.5, static_cast<std::int32_t>(i), std::string(extra_sizes[i], static_cast<char>('a' + i % 26)),
                    i % 7 == 3 ? 1 : 0});
  }
  return list;
}

std::string expected_document(const std::vector<PreparedEntry>& list) {
  std::string expected = "[";
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].result != 0) continue;
    if (expected.size() > 1) expected += ',';
    expected += entry_text(list[i]);
  }
  return expected + "]\n";
}

// The text goes into the buffer's own block while it has room, and into
// pieces joined at the end when it has none: every shape of entries and
// every block to start from gives the same bytes, from one pass that asks
// for the count once and for each index once, the highest first.
TEST(LeaderboardJson, ALongDocumentIsTheEntriesInOrderWhateverTheirSizes) {
  const std::size_t n = 3000;
  const struct {
    const char* name;
    std::size_t (*extra)(std::size_t index, std::size_t n);  // index 0 is written last
  } shapes[] = {
      {"even", [](std::size_t i, std::size_t) { return i % 5; }},
      {"growing", [](std::size_t i, std::size_t n) { return (n - i) / 20; }},
      {"one huge entry late", [](std::size_t i, std::size_t) { return i == 0 ? std::size_t{200000} : i % 5; }},
      {"one huge entry first", [](std::size_t i, std::size_t n) { return i == n - 1 ? std::size_t{200000} : i % 5; }},
      {"one huge entry in the middle", [](std::size_t i, std::size_t n) { return i == n / 2 ? std::size_t{200000} : i % 5; }},
      {"tiny, then large", [](std::size_t i, std::size_t n) { return i < n / 2 ? std::size_t{300} : 0; }},
      {"large, then tiny", [](std::size_t i, std::size_t n) { return i >= n - 64 ? std::size_t{2000} : 0; }},
  };
  std::vector<std::uint32_t> every_index(n);
  for (std::size_t i = 0; i < n; ++i) every_index[i] = static_cast<std::uint32_t>(n - 1 - i);
  for (const auto& shape : shapes) {
    std::vector<std::size_t> sizes(n);
    for (std::size_t i = 0; i < n; ++i) sizes[i] = shape.extra(i, n);
    const std::vector<PreparedEntry> list = entries_of_sizes(sizes);
    const std::string expected = expected_document(list);
    // From a new string, a block far too large, one a little too small, one
    // far too small, and the text's own block.
    ResultBuffer buffer;
    for (const std::size_t before : {std::size_t{0}, 2 * expected.size(), expected.size() - 10, expected.size() / 2,
                                     std::size_t{0}}) {
      if (before != 0) buffer.set(std::string(before, 'x'));
      FakeEntries entries(list);
      EXPECT_EQ(buffer.rewrite([&](std::string& text) { append_entries_json(text, entries); }), expected)
          << shape.name << ", over a text of " << before;
      EXPECT_EQ(entries.counted, 1) << shape.name << ", over a text of " << before;
      EXPECT_EQ(entries.asked, every_index) << shape.name << ", over a text of " << before;
    }
  }
}

// Every kind of real is written as printf's %.17g writes it (in the C
// locale), with ".0" where that would read as an integer.
TEST(LeaderboardJson, EveryRealIsWrittenAsPrintfWritesIt) {
  auto check = [](double value) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17g", value);
    std::string expected = printed;
    if (expected.find_first_of(".e") == std::string::npos) expected += ".0";
    const std::string text = entry_text({0, value, 0, ""});
    EXPECT_EQ(text.substr(text.rfind(':') + 1), expected + "}") << printed;
  };
  std::uint64_t state = 88172645463325252ull;  // xorshift64: the same values on every run
  for (int i = 0; i < 50000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double value;
    std::memcpy(&value, &state, sizeof value);
    if (std::isfinite(value)) check(value);
    // Decimals as games keep them: cents, times, and their powers of ten.
    const double decimal = static_cast<double>(static_cast<std::int64_t>(state % 2000000) - 1000000) / 100;
    for (const double scale : {1.0, 1e-9, 1e-13, 1e12, 1e15}) check(decimal * scale);
  }
  // Where digits carry into a new exponent, and the edges of every range.
  for (const double value : {9.9999999999999995e-5, 9.99999999999999999e16, 99999999999999999.0, 1e17, 1e-11,
                             9.999999999999999e-12, 0.5, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308}) {
    check(value);
    check(-value);
    check(std::nextafter(value, 0.0));
  }
  for (int power = -1074; power <= 1023; ++power) check(std::ldexp(1.0, power));
}

// An allocation failure mid-way reaches the export's guard, and the buffer
// holds no half-written text (nor the one before).
TEST(LeaderboardJson, AFailureMidWayLeavesTheBufferEmpty) {
  std::vector<PreparedEntry> list(100, PreparedEntry{7, 1.5, 1, "some extra info"});
  FakeEntries entries(list);
  entries.throw_at = 40;
  ResultBuffer buffer;
  buffer.set("[]\n");
  EXPECT_THROW(buffer.rewrite([&](std::string& text) { append_entries_json(text, entries); }), std::bad_alloc);
  EXPECT_STREQ(buffer.c_str(), "");
  EXPECT_EQ(entries.asked.back(), 40u);
}
