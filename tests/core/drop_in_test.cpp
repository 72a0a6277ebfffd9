// Our SDK stand-ins dropped next to a game as rail_api.dll: the stand-in
// itself (bin/variants/dropin_stand_in) and the development SDK renamed
// (bin/variants/dropin_dev). This program loads Kestrane as a game does and
// configures nothing: it never drives the stand-in (no sim_reset) and never
// calls railUseDevBackend with a profile. Neither lets the game start.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/rail_loader.h"
#include "core/sdk/rail_event.h"
#include "host/runner.h"
#include "tests/support/sim.h"

namespace {

std::string program_folder() {
  const std::string kestrane = host::Runner::default_library_path();
  return kestrane.substr(0, kestrane.find_last_of("\\/"));
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Calls one of the SDK library's entry points itself, as a game without
// Kestrane might.
template <class Fn>
Fn entry(platform::ModuleHandle sdk, const char* name) {
  return reinterpret_cast<Fn>(platform::find_symbol(sdk, name));
}

class DropInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sim_backend_mode(), 0) << "something drove the stand-in: the test would prove nothing";
    sim_log_calls(1);  // read below; it configures nothing
    ASSERT_TRUE(runner.load());
    runner.take_debug_lines();
  }
  void TearDown() override { runner.call("railFinalize"); }

  host::Runner runner;
};

class Listener : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t, void*) override { ++heard; }
  int heard = 0;
};

TEST_F(DropInTest, AsksForARestartAndSetsNothingUp) {
  EXPECT_EQ(runner.call("railInitialize", "2000123", 7), -3.0);
  EXPECT_EQ(simtest::calls(), std::vector<std::string>{"RailNeedRestartAppForCheckingEnvironment(id:2000123, 0, 0)"});
  EXPECT_EQ(runner.call_text("railGetPlayerId"), "");

  // Called directly, it initialises nothing, registers no listener, hands
  // out no factory and delivers no event.
  platform::ModuleHandle sdk = platform::load_library(wide(program_folder()) + platform::path_separator() + L"rail_api.dll");
  ASSERT_NE(sdk, nullptr);
  EXPECT_NE(entry<RailNeedRestartAppFn>(sdk, "RailNeedRestartAppForCheckingEnvironment")(2000123, 0, nullptr), 0);
  EXPECT_EQ(entry<RailInitializeFn>(sdk, "RailInitialize")(), 0);
  Listener listener;
  entry<RailRegisterEventFn>(sdk, "RailRegisterEvent")(2, &listener);
  EXPECT_EQ(sim_listener_count(2), 0u);
  EXPECT_EQ(entry<RailFactoryFn>(sdk, "RailFactory")(), nullptr);
  simtest::queue(simtest::platform_state(3));
  entry<RailFireEventsFn>(sdk, "RailFireEvents")();
  runner.call("railFireEvents");
  EXPECT_EQ(listener.heard, 0);
  EXPECT_TRUE(runner.take_events().empty());
  EXPECT_EQ(sim_live_objects(nullptr), 0u);
  EXPECT_EQ(sim_backend_mode(), 0);
  platform::unload_library(sdk);
}

// Next to Kestrane.dll there is a development SDK, but the profile is refused:
// it is given back, and railInitialize loads rail_api.dll as without the call.
TEST_F(DropInTest, ARefusedProfileLoadsNothing) {
  const std::wstring dev_sdk = wide(program_folder()) + platform::path_separator() + L"KestraneDev.dll";
  EXPECT_EQ(runner.call("railUseDevBackend", "no-such-profile.ini"), 0.0);
  EXPECT_FALSE(platform::library_loaded(dev_sdk));
  EXPECT_EQ(sim_backend_mode(), 0);
  EXPECT_EQ(runner.take_debug_lines().size(), 1u);
  EXPECT_EQ(runner.call("railInitialize", "2000123", 7), -3.0);
  EXPECT_FALSE(platform::library_loaded(dev_sdk));
}

// No development SDK next to Kestrane.dll: refused, with the file named.
TEST_F(DropInTest, WithoutADevelopmentSdkTheProfileIsRefused) {
  EXPECT_EQ(runner.call("railUseDevBackend", "no-such-profile.ini"), 0.0);
  const std::vector<std::string> lines = runner.take_debug_lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string sdk = program_folder() + static_cast<char>(platform::path_separator()) + "KestraneDev.dll";
  EXPECT_NE(lines[0].find("[4][dev_backend] railUseDevBackend refused: " + sdk + ": the development SDK cannot be loaded"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(runner.call("railInitialize", "2000123", 7), -3.0);
}

}  // namespace
