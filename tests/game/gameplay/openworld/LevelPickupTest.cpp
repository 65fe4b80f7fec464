// The open world's level pickup, the parcel at the east street's kerb: running it over starts a courier job
// the way play starts a challenge (the offer withdrawn, the entrances and the parcel gone, the clock and the level
// layout on), and the autopilot wins the job with every vehicle. While a challenge runs the parcel is gone too.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "game/gameplay/openworld/LevelSpawner.h"
#include "game/rules/Health.h"
#include "support/Harness.h"

namespace {

using parkwell::GameManager;

constexpr int kIndex = 4;  // "SelectedLevel": the parcel makes "Levels/Level_5"

struct PickupWorld {
  PickupWorld(int vehicle = 0) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
    gm = game_tests::StartShippedLevel(h, 3, kIndex);
    parcel = h.Find("OpenWorld/LevelPickups/Parcel");
  }
  // Up the east street's northbound lane from 12 m short of the parcel, over it.
  void DriveOverTheParcel() {
    const engine::Vec3 at = parcel->transform().position();
    game_tests::PlaceVehicle(h, *gm, {62.5f, 0.05f, at.z - 12}, 0, 0.3);
    game_tests::Slide(h, *gm, 120, {0, 0, 8});
  }
  testing_support::Harness h;
  GameManager* gm = nullptr;
  engine::SceneObject* parcel = nullptr;
};

TEST(LevelPickup, RunningOverTheParcelStartsTheCourierJobAsPlayStartsAChallenge) {
  PickupWorld w;
  ASSERT_TRUE(w.gm && w.parcel && w.parcel->GetComponent<parkwell::LevelSpawner>());
  // An offer stands (the car was in a ring a moment ago): the job withdraws it.
  w.gm->useCareer = true;
  w.gm->levelPlayScreen->SetActive(true);
  w.DriveOverTheParcel();
  ASSERT_TRUE(w.gm->selectedLevel && w.gm->levelInfo);
  EXPECT_EQ(w.gm->selectedLevel->name(), "Level_" + std::to_string(kIndex + 1));
  EXPECT_EQ(w.gm->levelInfo->levelNumber, kIndex + 1);
  EXPECT_FALSE(w.gm->useCareer || w.gm->useParking);
  EXPECT_FALSE(w.gm->levelPlayScreen->activeSelf());
  for (const auto& entrance : w.gm->openWorldinfo->openWorldLevels) EXPECT_FALSE(entrance->activeSelf());
  EXPECT_FALSE(w.parcel->activeSelf()) << "the parcel has had its turn";
  EXPECT_TRUE(w.gm->timerContainer->activeInHierarchy()) << "the job's clock shows";
  EXPECT_TRUE(w.gm->levelNumberContainer->activeInHierarchy());
}

TEST(LevelPickup, WhileAChallengeRunsTheParcelIsGone) {
  PickupWorld w;
  ASSERT_TRUE(w.gm && w.parcel);
  w.gm->useCareer = true;
  w.gm->OnLevelPlayButton();
  w.h.Step(2);
  EXPECT_FALSE(w.parcel->activeSelf());
  const std::string challenge = w.gm->selectedLevel->name();
  w.DriveOverTheParcel();
  EXPECT_EQ(w.gm->selectedLevel->name(), challenge) << "no job over a challenge";
}

class CourierJob : public ::testing::TestWithParam<int> {};

TEST_P(CourierJob, TheAutopilotDeliversItUnharmed) {
  PickupWorld w(GetParam());
  ASSERT_TRUE(w.gm && w.parcel);
  w.DriveOverTheParcel();
  ASSERT_TRUE(w.gm->selectedLevel);
  auto* pilot = w.h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  while (!pilot->finished() && w.h.time().time < 120) w.h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(3, kIndex, pilot->outcome(), 0);
  EXPECT_FLOAT_EQ(w.gm->selectedVehicleHealth->chances, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CourierJob, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Vehicle_" + std::to_string(info.param + 1); });

}  // namespace
