// The JSON text the game parses, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "leaderboards/leaderboard_json.h"

namespace {

std::string text_of(const Json::Value& v) {
  std::string out;
  append_json(out, v);
  return out;
}

std::string string_text(const std::string& s) { return text_of(Json::Value(s.data(), s.data() + s.size())); }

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
      {std::nan(""), "null"},
      {inf, "1e+9999"},
      {-inf, "-1e+9999"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(Json::Value(c.value)), c.text) << c.text;
}

TEST(LeaderboardJson, IntegersAreDecimalWithTheirSign) {
  EXPECT_EQ(text_of(Json::Value(1)), "1");
  EXPECT_EQ(text_of(Json::Value(-42)), "-42");
  EXPECT_EQ(text_of(Json::Value(std::numeric_limits<Json::Int>::min())), "-2147483648");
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
  };
  for (const auto& c : cases) EXPECT_EQ(string_text(c.raw), c.text) << c.text;
}

TEST(LeaderboardJson, ObjectsListMembersInByteOrderWithoutSpaces) {
  Json::Value entry(Json::objectValue);
  entry["value"] = 250.0;
  entry["rank"] = 1;
  entry["player_id"] = "0";
  entry["extra_info"] = "";
  EXPECT_EQ(text_of(entry), R"({"extra_info":"","player_id":"0","rank":1,"value":250.0})");
}

TEST(LeaderboardJson, ADocumentIsOneLineEndingInALineFeed) {
  EXPECT_EQ(write_json_line(Json::Value(Json::arrayValue)), "[]\n");
  Json::Value list(Json::arrayValue);
  list.append(Json::Value(Json::objectValue));
  list.append(Json::Value("x"));
  list.append(Json::Value());
  list.append(Json::Value(true));
  EXPECT_EQ(write_json_line(list), "[{},\"x\",null,true]\n");
}
