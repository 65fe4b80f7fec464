// The app's autopilot run, as a machine without a display starts it: the gameplay scene straight away, one line
// that says how the level went, and the exit code of the outcome (0 only for a win).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::GameBinary;
using testing_support::GameRun;

GameRun RunGame(const std::string& arguments) {
  testing_support::TempAssets data;  // a settings store of its own
  return testing_support::RunGameBinary("--headless --quiet --data-dir '" + data.root().string() + "' --assets '" +
                                        testing_support::AssetsDir() + "' " + arguments);
}

struct AppCase {
  const char* arguments;
  int exitCode;
  const char* starts;
};

void PrintTo(const AppCase& c, std::ostream* out) { *out << c.arguments; }

class AutopilotApp : public ::testing::TestWithParam<AppCase> {};

TEST_P(AutopilotApp, PrintsTheOutcomeAndExitsWithIt) {
  if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "no game binary at " << GameBinary();
  const AppCase& c = GetParam();
  const GameRun run = RunGame(c.arguments);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  EXPECT_EQ(run.output.rfind(c.starts, 0), 0u) << run.output;
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Autopilot, AutopilotApp,
    ::testing::Values(AppCase{"--autopilot --mode 0 --level 0", 0, "autopilot: EasyParking level 1: won in "},
                      // The traffic mode: from the open world into the challenge asked for, and won.
                      AppCase{"--autopilot --mode 3 --level 2 --challenge parking", 0,
                              "autopilot: Parking challenge 3: won in "},
                      // --frames bounds the run: two seconds are not enough to park.
                      AppCase{"--autopilot --mode 1 --level 0 --frames 120", 1,
                              "autopilot: HardParking level 1: not finished after 2.0 s, health 100%"}));

}  // namespace
