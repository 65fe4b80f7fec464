// The command line as a player meets it: arguments that cannot work are refused before anything starts, with a
// message that says what is wrong and what would do, and the usage exit code; choices made on the command line are
// for that run only; the console stays quiet unless asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/SqliteSettingsStore.h"
#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::RunGameBinary;

constexpr int kUsageError = 64;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
  }
  std::string Assets() const { return " --assets '" + testing_support::AssetsDir() + "'"; }
  std::string Data() const { return " --data-dir '" + data.root().string() + "'"; }
  testing_support::TempAssets data;
};

TEST_F(CommandLine, RefusesWhatCannotWorkWithAClearMessage) {
  const std::string file = (data.root() / "a-file").string();
  std::ofstream(file) << "not a folder";
  struct Case {
    std::string arguments;
    const char* says;
  };
  const Case cases[] = {
      {"--data-dir /dev/null" + Assets(), "cannot be used: it is not a folder"},
      {"--data-dir '" + file + "'" + Assets(), "cannot be used: it is not a folder"},
      {"--data-dir '" + file + "/below'" + Assets(), "cannot be used: it cannot be made"},
      {"--data-dir /proc/parkwell/settings" + Assets(), "cannot be used: it cannot be made"},
      {"--mode 0 --level 99" + Data() + Assets(), "--level 99 is not a level of mode 0: choose 0 to "},
      {"--mode 3 --level 40 --challenge parking" + Data() + Assets(), "--level 40 is not a level of mode 3: choose 0 to "},
      {"--vehicle 42" + Data() + Assets(), "--vehicle 42 is not a vehicle of the game: choose 0 to 3"},
      {"--assets /nowhere/parkwell" + Data(), "the game's data folder \"/nowhere/parkwell\" does not exist"},
  };
  for (const Case& c : cases) {
    const auto run = RunGameBinary("--headless --frames 5 " + c.arguments, /*withErrors=*/true);
    EXPECT_EQ(run.exitCode, kUsageError) << c.arguments << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
    EXPECT_LT(run.output.size(), 300u) << "one short message: " << run.output;
  }
}

TEST_F(CommandLine, ADataFolderFromTheEnvironmentIsCheckedLikeTheOption) {
  setenv("PARKWELL_DATA_DIR", "/dev/null", 1);
  const auto run = RunGameBinary("--headless --frames 5" + Assets(), true);
  unsetenv("PARKWELL_DATA_DIR");
  EXPECT_EQ(run.exitCode, kUsageError) << run.output;
  EXPECT_NE(run.output.find("cannot be used: it is not a folder"), std::string::npos) << run.output;
}

// Numbers out of their range are refused by the option they were given to (a window as wide as the largest int
// used to overflow the height worked out from it).
TEST_F(CommandLine, NumbersOutOfRangeAreRefusedBriefly) {
  for (const std::string arguments : {"--frames 0", "--size 2147483647", "--size 0", "--no-such-option 1"}) {
    const auto run = RunGameBinary("--headless " + arguments + Data() + Assets(), true);
    EXPECT_EQ(run.exitCode, kUsageError) << arguments;
    if (arguments.rfind("--no-such", 0) == 0) continue;  // told as the library words it
    EXPECT_NE(run.output.find(arguments.substr(0, arguments.find(' ')) + ": Value"), std::string::npos) << run.output;
    EXPECT_LT(run.output.size(), 200u) << run.output;
  }
}

TEST_F(CommandLine, ChoicesMadeOnTheCommandLineAreForThatRunOnly) {
  {
    auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
    store->SetInt("SelectedVehicle", 3);
    store->SetInt("ModeSelected", 1);
    store->Commit();
  }
  const auto run = RunGameBinary("--headless --frames 30 --mode 2 --level 1 --vehicle 0" + Data() + Assets());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
  EXPECT_EQ(store->GetInt("SelectedVehicle"), 3) << "the player's own car comes back";
  EXPECT_EQ(store->GetInt("ModeSelected"), 1);
  EXPECT_FALSE(store->HasKey("SelectedLevel")) << "no level had been chosen before";
}

TEST_F(CommandLine, AHeadlessRunMakesNoSoundAndThereforeKeepsNone) {
  // The autopilot's win plays the engine, the horn and the win tune; nobody hears them.
  const auto run = RunGameBinary("--headless --autopilot --mode 0 --level 0" + Data() + Assets());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::is_empty(data.root() / "cache" / "sounds", ec) || ec) << "a sound was synthesized";
}

TEST_F(CommandLine, TheConsoleStaysQuietUnlessAskedForTheLog) {
  const auto quiet = RunGameBinary("--headless --frames 5" + Data() + Assets(), true);
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output, "") << "nothing a player needs to read";
  const auto verbose = RunGameBinary("--headless --verbose --frames 5" + Data() + Assets(), true);
  EXPECT_NE(verbose.output.find("[info]"), std::string::npos) << verbose.output;
  if (!std::getenv("DISPLAY")) return;
  // A real window with the real sound drivers: a machine without a sound card says nothing of it either.
  const std::string video = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  const std::string audio = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  const auto window = RunGameBinary("--frames 5 --screenshot '" + (data.root() / "shot.png").string() + "'" + Data() +
                                    Assets(), true);
  if (!video.empty()) setenv("SDL_VIDEODRIVER", video.c_str(), 1);
  if (!audio.empty()) setenv("SDL_AUDIODRIVER", audio.c_str(), 1);
  EXPECT_EQ(window.exitCode, 0) << window.output;
  EXPECT_EQ(window.output.find("ALSA lib"), std::string::npos) << window.output;
  EXPECT_EQ(window.output.find("[info]"), std::string::npos) << window.output;
}

}  // namespace

namespace {

// A disk too full for the save: the win is not reported as kept, and the progress on disk is not touched.
TEST_F(CommandLine, AWinThatCannotBeSavedIsNotReportedAsSaved) {
  {
    auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
    store->SetInt("TotalCoins", 140);
  }
  // Files may grow to 4 KB only (as on a full disk); the signal that would end the game is ignored.
  const auto run = RunGameBinary("--headless --autopilot --mode 0 --level 0" + Data() + Assets(), false,
                                 "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(run.exitCode, 5) << run.output;
  EXPECT_NE(run.output.find("won in"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("progress not saved: "), std::string::npos) << run.output;
  auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
  EXPECT_EQ(store->GetInt("TotalCoins"), 140) << "the progress on disk is as it was";
}

}  // namespace
