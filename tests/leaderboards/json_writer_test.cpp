// The JSON text the game parses, byte for byte, written from the SDK's records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

// Also notes the indices asked for, and fails like an allocation at one.
class FakeEntries final : public PreparedEntries {
 public:
  using PreparedEntries::PreparedEntries;
  std::int32_t GetEntry(std::uint32_t index, rail::LeaderboardEntryRecord* record) override {
    asked.push_back(index);
    if (index == throw_at) throw std::bad_alloc();
    return PreparedEntries::GetEntry(index, record);
  }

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

// Past the first entries the rest of the text is reserved from their sizes:
// entries much longer than those, and a buffer that held a longer text
// before, must still give the same bytes.
TEST(LeaderboardJson, ALongDocumentIsTheEntriesInOrderWhateverTheirSizes) {
  std::vector<PreparedEntry> list;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    const std::size_t extra = i < 100 ? 40 * i : i % 5;  // the highest indices, walked first, are short
    list.push_back({i, i * 0.5, static_cast<std::int32_t>(i), std::string(extra, static_cast<char>('a' + i % 26)),
                    i % 7 == 3 ? 1 : 0});
  }
  std::string expected = "[";
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].result != 0) continue;
    if (expected.size() > 1) expected += ',';
    expected += entry_text(list[i]);
  }
  expected += "]\n";
  FakeEntries entries(list);
  EXPECT_EQ(document(entries), expected);

  ResultBuffer buffer;
  buffer.set(std::string(2 * expected.size(), 'x'));
  EXPECT_EQ(buffer.rewrite([&](std::string& text) { append_entries_json(text, entries); }), expected);
  buffer.set("short");
  EXPECT_EQ(buffer.rewrite([&](std::string& text) { append_entries_json(text, entries); }), expected);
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
  EXPECT_EQ(entries.asked.size(), 60u);
}
