// Without rail_api.dll next to the executable (this program runs from a
// folder that has none), railInitialize fails with two log lines.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/kestrane_test.h"

namespace {

class MissingLibraryTest : public KestraneTest {
 protected:
  void SetUp() override {
    std::remove("rail_api.dll");  // left over from an interrupted run
    KestraneTest::SetUp();
  }
};

// "Nimbrel.[YYYY-MM-DD hh:mm:ss.mmm][thread][4]" + message + "\n"
bool is_log_line(const std::string& line, const std::string& message) {
  const std::string shape = "Nimbrel.[dddd-dd-dd dd:dd:dd.ddd][";
  if (line.size() < shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
  }
  std::size_t i = shape.size();
  const std::size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == digits) return false;
  return line.substr(i) == "][4]" + message + "\n";
}

}  // namespace

TEST_F(MissingLibraryTest, InitializeReturnsMinusTwoAndLogsTwoLines) {
  EXPECT_EQ(init(), -2);
  auto lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(is_log_line(lines[0], "[rail_helper] RailNeedRestartApp g_raildll_inst is null")) << lines[0];
  EXPECT_TRUE(is_log_line(lines[1], "[rail_helper] RailInitialize g_raildll_inst is null")) << lines[1];
  EXPECT_TRUE(simtest::calls().empty());
  // Nothing loaded: pumping and finalizing do nothing and log nothing.
  fire();
  runner.call("railFinalize");
  EXPECT_TRUE(runner.take_debug_lines().empty());
}

// The library here is loaded from another folder, where rail_api.dll does
// lie; only the executable's folder counts. Once the SDK appears next to the
// executable, the next railInitialize loads it.
TEST_F(MissingLibraryTest, EveryInitializeTriesToLoadAgain) {
  EXPECT_EQ(init(), -2);
  const char* source = std::getenv("KESTRANE_SDK_COPY");
  ASSERT_NE(source, nullptr) << "KESTRANE_SDK_COPY names the stand-in to copy next to the executable";
  {
    std::ifstream in(source, std::ios::binary);
    std::ofstream out("rail_api.dll", std::ios::binary);
    out << in.rdbuf();
  }
  EXPECT_EQ(init(), 1);
  std::remove("rail_api.dll");
}

// This program runs from a folder whose path is longer than the 519
// characters the loader accepts, with rail_api.dll right next to it.
using LongPathTest = KestraneTest;

TEST_F(LongPathTest, ATooLongExecutablePathFindsNoSdk) {
  EXPECT_EQ(init(), -2);
  EXPECT_EQ(runner.take_debug_lines().size(), 2u);
  EXPECT_TRUE(simtest::calls().empty());
}
