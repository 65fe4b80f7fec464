// Driving the shipped scene with the keyboard as a first-time player does: a tap of a steering key turns a little
// and holding it turns fully, whichever control kind shows, and the car slows by itself off the gas.
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/support/GameplayFixture.h"
#include "game/vehicle/MobileDriveButtons.h"
#include "support/Harness.h"

using parkwell::GameManager;
using testing_support::Harness;

namespace {

// The first level with its engine running, under the stored control kind ("Controls": 0 wheel, 1 arrows, 3 stick).
GameManager* Drive(Harness& h, int controls) {
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kControls, controls);
  return game_tests::StartShippedLevel(h, 0, 0) ? GameManager::Instance() : nullptr;
}

float Steer() { return parkwell::MobileDriveButtons::Instance()->inputs.steerInput; }

}  // namespace

TEST(KeyboardDriving, ATapSteersALittleAndHoldingSteersFullyUnderEveryControlKind) {
  for (int controls : {0, 1, 3}) {
    SCOPED_TRACE("Controls " + std::to_string(controls));
    Harness h;
    GameManager* gm = Drive(h, controls);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->selectedVehicleController->engineRunning);
    h.PressKey(engine::Key::Right);
    h.StepSeconds(0.1);
    EXPECT_GT(Steer(), 0.05f) << "a tap does steer";
    EXPECT_LT(Steer(), 0.3f) << "but only a little";
    h.StepSeconds(1.0);
    EXPECT_NEAR(Steer(), 1.0f, 0.01f) << "held, it reaches full lock";
    h.ReleaseKey(engine::Key::Right);
    h.StepSeconds(0.6);
    EXPECT_NEAR(Steer(), 0.0f, 0.01f) << "let go, it comes back to the centre";
  }
}

TEST(KeyboardDriving, OffTheGasTheCarSlowsToAStopWithinAFewCarLengths) {
  Harness h;
  GameManager* gm = Drive(h, 1);
  ASSERT_NE(gm, nullptr);
  engine::VehicleController& car = *gm->selectedVehicleController;
  h.PressKey(engine::Key::Up);
  for (int i = 0; i < 600 && car.speed < 20; ++i) h.Step();
  h.ReleaseKey(engine::Key::Up);
  ASSERT_GE(car.speed, 20) << "km/h before letting go";
  const engine::Vec3 from = gm->selectedVehicle->transform().position();
  double seconds = 0;
  while (car.speed > 1 && seconds < 20) {
    h.Step();
    seconds += Harness::kFrameTime;
  }
  const float rolled = glm::distance(gm->selectedVehicle->transform().position(), from);
  RecordProperty("coastMetres", std::to_string(rolled));
  RecordProperty("coastSeconds", std::to_string(seconds));
  EXPECT_LT(rolled, 14) << "metres rolled from 20 km/h; " << seconds << " s";
  EXPECT_GT(rolled, 4) << "metres: it rolls on, it does not stop dead";
}
