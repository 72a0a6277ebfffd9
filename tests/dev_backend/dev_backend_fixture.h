// Kestrane with the development backend: profiles written next to
// Kestrane.dll (dev-test/, relative to it and to the working directory
// alike), the model on a manual clock, and its stored state in a folder of
// the test's own, empty at the start.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/platform.h"
#include "tests/support/kestrane_test.h"

class DevBackendTest : public KestraneTest {
 protected:
  void SetUp() override {
    KestraneTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    state_folder = "dev-test/state-" + std::string(info->test_suite_name()) + "-" + info->name();
    forget_stored_state();
    model_settings();
  }

  // What the next model is given: a manual clock, and the test's state folder.
  void model_settings() {
    sim_model_manual_clock(1);
    sim_model_state_folder(state_folder.c_str());
  }

  void forget_stored_state() {
    std::error_code ignored;
    std::filesystem::remove_all(state_folder, ignored);
  }

  // Writes a profile as dev-test/NAME.ini and returns that name.
  std::string profile(const std::string& text, const std::string& name = "profile") {
    platform::create_folders(L"dev-test");
    const std::string path = "dev-test/" + name + ".ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  double use(const std::string& text, const std::string& name = "profile") {
    return runner.call("railUseDevBackend", profile(text, name).c_str());
  }
  // railUseDevBackend with this profile, then railInitialize.
  void start(const std::string& text) {
    ASSERT_EQ(use(text), 1.0);
    ASSERT_EQ(init(), 1.0);
  }
  // Time passes, then the game fires.
  std::vector<host::AsyncEvent> after(std::uint32_t ms) {
    sim_model_advance_ms(ms);
    fire();
    return events();
  }
  // The game ends, and Kestrane and the stand-in start afresh, as in the
  // next run of the game; the stored state stays.
  void restart_game() {
    runner.call("railFinalize");
    ASSERT_TRUE(runner.unload());
    sim_reset();
    model_settings();
    ASSERT_TRUE(runner.load());
    runner.take_debug_lines();
  }
  void next_run(const std::string& text) {
    restart_game();
    start(text);
  }

  // Where Kestrane.dll lies: relative profiles are taken from there.
  static std::string kestrane_folder() {
    const std::string kestrane = host::Runner::default_library_path();
    return kestrane.substr(0, kestrane.find_last_of("\\/"));
  }
  static std::string full_path(const std::string& relative) {
    return kestrane_folder() + static_cast<char>(platform::path_separator()) + relative;
  }
  static std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

  std::string state_folder;
};
