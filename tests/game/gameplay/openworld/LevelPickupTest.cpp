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
  // `lastOffer`: the kind of challenge stored as last offered when the world loads.
  explicit PickupWorld(int vehicle = 0, int lastOffer = 0) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
    h.prefs().SetInt(parkwell::keys::kLevelType, lastOffer);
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

// The job is played on the challenges' index, but winning it is no challenge won: its win and then next bring
// the world back with the same challenge on offer, and neither challenge track moves. The vehicles alternate the
// kind of challenge last offered, since next reads it.
TEST_P(CourierJob, TheAutopilotDeliversItUnharmedAndTheChallengesStayWhereTheyWere) {
  PickupWorld w(GetParam(), GetParam() % 2);
  ASSERT_TRUE(w.gm && w.parcel);
  w.h.prefs().SetInt(parkwell::keys::kModeForthLevelsForm, kIndex);
  w.h.prefs().SetInt(parkwell::keys::kModeFifthLevelsForm, kIndex);
  w.DriveOverTheParcel();
  ASSERT_TRUE(w.gm->selectedLevel);
  auto* pilot = w.h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  while (!pilot->finished() && w.h.time().time < 120) w.h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(3, kIndex, pilot->outcome(), 0);
  EXPECT_FLOAT_EQ(w.gm->selectedVehicleHealth->chances, 1.0f);
  EXPECT_FALSE(w.gm->onWon) << "the entrances do not count up for a job";

  w.gm->OnNextLevelButton();
  w.h.Step(2);
  GameManager* world = GameManager::Instance();
  ASSERT_TRUE(world && world != w.gm) << "next reloads the world";
  EXPECT_FALSE(world->selectedLevel) << "free drive again, no level running";
  EXPECT_EQ(w.h.prefs().GetInt(parkwell::keys::kSelectedLevel), kIndex);
  EXPECT_EQ(w.h.prefs().GetInt(parkwell::keys::kModeForthLevelsForm), kIndex);
  EXPECT_EQ(w.h.prefs().GetInt(parkwell::keys::kModeFifthLevelsForm), kIndex);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CourierJob, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Vehicle_" + std::to_string(info.param + 1); });

}  // namespace
