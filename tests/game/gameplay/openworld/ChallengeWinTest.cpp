// Every shipped challenge of the open world can be started and won with every shipped vehicle, as a player does it: the gameplay scene loads
// the open world cleanly, the player starts the engine, drives into an entrance of the challenge's kind, presses
// play on the play screen, and the autopilot then wins the challenge within its clock with health left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/gameplay/openworld/LevelEntrances.h"
#include "support/Harness.h"

namespace {

struct ChallengeRun {
  int kind = 0;     // "LevelType": 0 career, 1 parking lot
  int index = 0;    // "SelectedLevel"
  int vehicle = 0;  // "SelectedVehicle"
  std::string folder() const { return kind == 0 ? "CareerLevels" : "ParkingLotLevels"; }
  std::string name() const {
    return folder() + "_" + std::to_string(index + 1) + "_Vehicle_" + std::to_string(vehicle + 1);
  }
};

void PrintTo(const ChallengeRun& run, std::ostream* out) { *out << run.name(); }

// How many of "<folder>/<prefix><n>.json" there are for n = 1, 2, ...: the game loads them by number.
int Numbered(const std::filesystem::path& folder, const std::string& prefix) {
  const std::filesystem::path dir = std::filesystem::path(testing_support::AssetsDir()) / folder;
  int n = 0;
  while (std::filesystem::exists(dir / (prefix + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::vector<ChallengeRun> ShippedChallenges() {
  std::vector<ChallengeRun> out;
  const int vehicles = Numbered("Vehicles", "Vehicle_");
  for (int kind : {0, 1}) {
    const int challenges = Numbered(std::filesystem::path("Levels") / ChallengeRun{kind}.folder(), "Level_");
    for (int index = 0; index < challenges; ++index) {
      for (int vehicle = 0; vehicle < vehicles; ++vehicle) out.push_back({kind, index, vehicle});
    }
  }
  return out;
}

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

engine::Button* ButtonAt(const engine::Ref<engine::SceneObject>& root, const char* path) {
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->sceneObject().GetComponent<engine::Button>() : nullptr;
}

// The scene's counts bound the next-level button and the unlocking: they must match the templates shipped, and
// every index they allow needs its career base and stays within the entrances' totals.
TEST(ShippedChallenges, TheCountsTheBasesAndTheEntrancesMatchTheTemplates) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->freeMode);
  const int career = Numbered("Levels/CareerLevels", "Level_");
  const int parking = Numbered("Levels/ParkingLotLevels", "Level_");
  EXPECT_GT(career, 0);
  EXPECT_GT(parking, 0);
  EXPECT_EQ(gm->modeThirdLevelsLength, career);
  EXPECT_EQ(gm->modeForthLevelsLength, parking);
  const auto* bases = gm->freeMode->GetComponent<parkwell::BaseHandler>();
  ASSERT_NE(bases, nullptr);
  EXPECT_GE(static_cast<int>(bases->careerBases.size()), std::max(career, parking));
  int careerGates = 0, parkingGates = 0;
  for (const auto* gate : gm->freeMode->GetComponentsInChildren<parkwell::LevelPlay0>(true)) {
    EXPECT_EQ(gate->levelDataSO.totalLevels, career);
    ++careerGates;
  }
  for (const auto* gate : gm->freeMode->GetComponentsInChildren<parkwell::LevelPlay1>(true)) {
    EXPECT_EQ(gate->levelDataSO.totalLevels, parking);
    ++parkingGates;
  }
  EXPECT_GT(careerGates, 0);
  EXPECT_GT(parkingGates, 0);
  EXPECT_EQ(static_cast<int>(gm->openWorldinfo->openWorldLevels.size()), careerGates + parkingGates)
      << "every entrance is hidden while a challenge runs";
}

class ShippedChallengeWin : public ::testing::TestWithParam<ChallengeRun> {};

TEST_P(ShippedChallengeWin, ItStartsAtAnEntranceAndTheAutopilotWinsIt) {
  const ChallengeRun& run = GetParam();
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, run.index);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, run.vehicle);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->openWorldinfo && gm->openWorldinfo->useOpenWorldLevels);

  // The open world's objective, then the engine.
  h.Step(2);
  if (Shown(gm->objectiveContainer)) gm->OnObjectiveOk();
  if (Shown(gm->engineStartPanel) && gm->engineStartButton) gm->engineStartButton->Press();
  h.StepSeconds(2);
  ASSERT_TRUE(gm->selectedVehicleController->engineRunning);

  // Into an entrance of the kind; the play screen offers it.
  const char* tag = run.kind == 0 ? "Career" : "Parking";
  engine::SceneObject* entrance = nullptr;
  for (const auto& e : gm->openWorldinfo->openWorldLevels) {
    if (e && e->CompareTag(tag)) entrance = e.get();
  }
  ASSERT_NE(entrance, nullptr) << "an entrance tagged " << tag;
  gm->ResetPlayerTransform(&entrance->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(0.3);
  ASSERT_TRUE(Shown(gm->levelPlayScreen));
  EXPECT_EQ(gm->titleText->text, run.kind == 0 ? "Career Challenge" : "Parking Challenge");
  engine::Button* play = ButtonAt(gm->levelPlayScreen, "Card/Play");
  ASSERT_NE(play, nullptr);
  play->Press();
  ASSERT_TRUE(gm->selectedLevel && gm->levelInfo);
  EXPECT_EQ(gm->levelInfo->levelNumber, run.index + 1);
  EXPECT_TRUE(h.resources().errors().empty());
  for (const std::string& problem : parkwell::Autopilot::CheckLevel(*gm->selectedLevel)) ADD_FAILURE() << problem;

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.Step();
  ASSERT_TRUE(gm->UseTimer && gm->timeController);
  const double limit = h.time().time + gm->timeController->time + 5.0;
  while (!pilot->finished() && h.time().time < limit) h.Step();
  const parkwell::Outcome& outcome = pilot->outcome();
  EXPECT_TRUE(outcome.won) << parkwell::DescribeOutcome(3, run.index, outcome);
  EXPECT_FALSE(outcome.failed);
  EXPECT_GT(gm->timeController->time, 0) << "won within the clock";
  EXPECT_GT(outcome.health, 0) << "health left";
  EXPECT_TRUE(gm->onWon) << "a won challenge counts for its kind";
}

INSTANTIATE_TEST_SUITE_P(Challenges, ShippedChallengeWin, ::testing::ValuesIn(ShippedChallenges()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
