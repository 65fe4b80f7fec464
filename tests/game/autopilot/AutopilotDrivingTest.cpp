// The autopilot in the shipped gameplay scene when things do not go to plan: blocked, it notices it is held up,
// backs off in the other gear, tries again, and gives up after its retries instead of pushing on for ever;
// parked but not judged, it backs out of the bay and parks again.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

namespace {

class AutopilotTrouble : public ::testing::Test {
 protected:
  // The first easy level in the shipped gameplay scene.
  void SetUp() override {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    gm = parkwell::GameManager::Instance();
    ASSERT_TRUE(gm && gm->selectedVehicle && gm->selectedVehicleController && gm->selectedLevel);
  }
  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
};

TEST_F(AutopilotTrouble, HeldUpItBacksOffAndRetriesThenGivesUp) {
  // A wall across the way, six metres ahead of the car.
  const engine::Transform& car = gm->selectedVehicle->transform();
  engine::SceneObject* wall = h.Create("Wall");
  wall->transform().SetPositionAndRotation(car.position() + car.forward() * 6.0f + engine::Vec3(0, 1, 0),
                                           car.rotation());
  wall->AddComponent<engine::BoxCollider>()->size = {16, 2, 0.5f};

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  pilot->maxRetries = 2;
  bool reversed = false;
  while (!pilot->finished() && h.time().time < 120) {
    h.Step();
    reversed = reversed || gm->selectedVehicleController->manualReverse;
  }
  const parkwell::Outcome& o = pilot->outcome();
  EXPECT_FALSE(o.won);
  EXPECT_FALSE(o.failed);
  EXPECT_EQ(o.note, "stuck");
  EXPECT_TRUE(reversed) << "it backed off in reverse between the tries";
  EXPECT_LT(o.seconds, 60) << "three tries of a few seconds each";
  EXPECT_LT(glm::dot(car.position() - wall->transform().position(), car.forward()), 0) << "never through the wall";
}

TEST_F(AutopilotTrouble, NotJudgedParkedItBacksOutAndParksAgain) {
  auto* point = gm->selectedLevel->GetComponentInChildren<parkwell::ParkingPointBehaviour>();
  ASSERT_NE(point, nullptr) << "the first easy level ends at a parking point";
  const float delay = point->parkingDelay;
  point->parkingDelay = 1000;  // never judged, for now
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  // Into the bay, then out again in reverse once its patience is up.
  while (!gm->selectedVehicleController->manualReverse && h.time().time < 90) h.Step();
  ASSERT_TRUE(gm->selectedVehicleController->manualReverse) << "backed out of the bay";
  EXPECT_FALSE(pilot->finished());
  point->parkingDelay = delay;
  point->elapsed = 0;
  while (!pilot->finished() && h.time().time < 150) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(0, 0, pilot->outcome());
}

}  // namespace
