// The autopilot in the shipped gameplay scene when the way is blocked: it notices it is held up, backs off in
// the other gear, tries again, and gives up after its retries instead of pushing on for ever.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

namespace {

TEST(AutopilotHeldUp, BacksOffAndRetriesThenGivesUp) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->selectedVehicle && gm->selectedVehicleController);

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

}  // namespace
