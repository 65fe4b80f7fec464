// Every shipped level of the two parking modes and of the city cargo runs can be won with every shipped vehicle:
// the gameplay scene loads it cleanly, it has what the autopilot needs, and the autopilot wins it through the
// player's own controls within the level's time limit with health left (a vehicle with a trailer tows it all the
// way on every second cargo run). The runs are listed in a table at the end (one row per run
// of this process).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace {

struct LevelRun {
  int mode = 0;
  int index = 0;  // 0-based, as "SelectedLevel"
  std::string folder;
  int vehicle = 0;  // 0-based, as "SelectedVehicle"
  std::string name() const {
    return folder + " " + std::to_string(index + 1) + " vehicle " + std::to_string(vehicle + 1);
  }
};

void PrintTo(const LevelRun& run, std::ostream* out) { *out << run.name(); }

// How many of "<folder>/<prefix><n>.json" there are for n = 1, 2, ...: the game loads them by number, so a gap
// ends the list.
int Numbered(const std::string& folder, const std::string& prefix) {
  const std::filesystem::path dir = std::filesystem::path(testing_support::AssetsDir()) / folder;
  int n = 0;
  while (std::filesystem::exists(dir / (prefix + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::vector<LevelRun> ShippedLevels() {
  std::vector<LevelRun> out;
  const int vehicles = Numbered("Vehicles", "Vehicle_");
  const std::pair<int, const char*> tracks[] = {{0, "EasyParking"}, {1, "HardParking"},
                                                  {2, "CityCargo"}};
  for (const auto& [mode, folder] : tracks) {
    const int levels = Numbered(std::string("Levels/") + folder, "Level_");
    for (int level = 0; level < levels; ++level) {
      for (int vehicle = 0; vehicle < vehicles; ++vehicle) out.push_back({mode, level, folder, vehicle});
    }
  }
  return out;
}

struct Row {
  std::string level;
  parkwell::Outcome outcome;
  float timeLeft = -1;  // seconds on the level's clock at the end; -1 without a time limit
};

// The table of every run, printed when the test program ends.
class OutcomeTable : public ::testing::Environment {
 public:
  static std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
  }
  void TearDown() override {
    if (rows().empty()) return;
    std::printf("\n%-26s %-10s %8s %9s %7s %6s\n", "level", "result", "time s", "clock s", "health", "coins");
    for (const Row& r : rows()) {
      const char* result = r.outcome.won ? "won" : r.outcome.failed ? "failed" : "unfinished";
      char clock[16] = "-";
      if (r.timeLeft >= 0) std::snprintf(clock, sizeof clock, "%.1f", r.timeLeft);
      std::printf("%-26s %-10s %8.1f %9s %6.0f%% %6d\n", r.level.c_str(), result, r.outcome.seconds, clock,
                  r.outcome.health * 100, r.outcome.coins);
    }
    std::fflush(stdout);
  }
};

[[maybe_unused]] const auto* const kTable = ::testing::AddGlobalTestEnvironment(new OutcomeTable);

class ShippedLevelWin : public ::testing::TestWithParam<LevelRun> {};

TEST_P(ShippedLevelWin, TheAutopilotWinsItInTimeWithHealthLeft) {
  const LevelRun& run = GetParam();
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, run.mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, run.index);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, run.vehicle);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->selectedLevel && gm->levelInfo) << "the level template gives the scene its level";
  for (const std::string& problem : parkwell::Autopilot::CheckLevel(*gm->selectedLevel)) ADD_FAILURE() << problem;

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  // The clock's limit in seconds once it has started, or five minutes for a level without one.
  h.Step();
  const bool timed = gm->UseTimer && gm->timeController;
  const double limit = (timed ? gm->timeController->time : 300.0) + 5.0;
  // It plays through the buttons as a player does, so nothing of a pressed panel stays on screen while it drives.
  bool startPanelWhileDriving = false;
  // A cargo run with the trailer must be won with it still in tow, and one without must not gain it, unless
  // the level swaps it in a middle cut scene on the way (a crane takes the load off or puts one on): then the
  // run ends with the other state.
  engine::SceneObject* trailer = gm->selectedVehicleMisc ? gm->selectedVehicleMisc->trailerObject.get() : nullptr;
  const bool towing = run.mode == 2 && run.index % 2 == 1;
  const bool swaps = gm->levelInfo->useLevelMidCutScene && gm->levelInfo->useLevelMidDisableCutScene &&
                     gm->levelInfo->totalMidCutScenes > 0;
  if (trailer) {
    EXPECT_EQ(trailer->activeSelf(), towing);
  }
  while (!pilot->finished() && h.time().time < limit) {
    h.Step();
    startPanelWhileDriving = startPanelWhileDriving || (gm->selectedVehicleController->engineRunning &&
                                                        gm->engineStartPanel && gm->engineStartPanel->activeInHierarchy());
  }
  EXPECT_FALSE(startPanelWhileDriving);
  if (trailer) {
    EXPECT_EQ(trailer->activeSelf(), towing != swaps) << "the trailer stays as the level set it, or swapped once";
  }

  Row row{run.name(), pilot->outcome(),
          timed ? gm->timeController->time : -1.0f};
  OutcomeTable::rows().push_back(row);
  EXPECT_TRUE(row.outcome.won) << parkwell::DescribeOutcome(run.mode, run.index, row.outcome);
  EXPECT_FALSE(row.outcome.failed);
  if (timed) {
    EXPECT_GT(row.timeLeft, 0) << "won within the time limit";
  }
  EXPECT_GT(row.outcome.health, 0) << "health left";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelWin, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  const LevelRun& r = info.param;
  return r.folder + "_" + std::to_string(r.index + 1) + "_Vehicle_" + std::to_string(r.vehicle + 1);
});

}  // namespace
