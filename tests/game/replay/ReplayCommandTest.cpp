// The replay on the command line: the autopilot's headless run kept with --record plays back with --replay to
// the same end, printed; a file that cannot be played is refused with the usage exit code and the reason, and a
// replay never touches the player's own progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::RunGameBinary;

class ReplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
  }
  std::string Common() const {
    return " --headless --assets '" + testing_support::AssetsDir() + "' --data-dir '" + data.root().string() + "'";
  }
  std::string File(const char* name) const { return (data.root() / name).string(); }
  testing_support::TempAssets data;
};

TEST_F(ReplayCommand, PlaysARecordedRunBackToItsEndAndRefusesABrokenFile) {
  const auto recorded =
      RunGameBinary("--autopilot --mode 1 --level 2 --vehicle 1 --record '" + File("run.rpl") + "'" + Common());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const auto settingsBefore = std::filesystem::last_write_time(data.root() / "settings.db");

  const auto played = RunGameBinary("--replay '" + File("run.rpl") + "'" + Common(), true);
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("replay: won after "), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("; car at "), std::string::npos) << played.output;
  EXPECT_EQ(std::filesystem::last_write_time(data.root() / "settings.db"), settingsBefore)
      << "a replayed win is not the player's";

  std::string bytes;
  {
    std::ifstream in(File("run.rpl"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(File("cut.rpl"), std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  struct Case {
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"--replay '" + File("cut.rpl") + "'" + Common(), "cannot play the replay " + File("cut.rpl") + ": it is cut short"},
      {"--replay '" + File("missing.rpl") + "'" + Common(), ": cannot read it"},
      {"--record '" + File("x.rpl") + "' --frames 5" + Common(), "--record keeps the autopilot's headless run"},
  };
  for (const Case& c : cases) {
    const auto run = RunGameBinary(c.arguments, true);
    EXPECT_EQ(run.exitCode, 64) << c.arguments << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
  }
}

}  // namespace
