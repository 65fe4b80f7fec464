// The vehicle's extras: mud and water patches, the fuel pickup, cut-scene cameras and the camera distance.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using Extras = GameplayFixture;

namespace {

// Makes a trigger patch whose name and tag are both the given string: the tests look it up by name
// with h.Find. With the box centred on a patch at y = 1, its top is at 7, above the 3.5 from which
// a reset car drops.
engine::SceneObject* Patch(testing_support::Harness& h, const char* tag, engine::Vec3 at) {
  auto* o = h.Create(tag);
  o->SetTag(tag);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = {8, 12, 8};  // tall: a reset drops the car from 2.5 above the target
  box->isTrigger = true;
  return o;
}

}  // namespace

// Each side of the delay is sampled twice: 0.1 s after the change the spray has switched but the
// tyre mud has not, and 0.7 s after it both have. A delay of half a second falls between the two
// samples.
TEST_F(Extras, MudShowsSprayAtOnceAndTyreMudHalfASecondLaterBothWays) {
  parkwell::GameManager& g = Start(0);
  // The patch must lie away from where the car starts, since the spray is expected to be off
  // before the reset.
  Patch(h, "MudPatch", {40, 1, 40});
  h.Step(5);
  parkwell::VehicleMisc& misc = *g.selectedVehicleMisc;
  engine::SceneObject* spray = misc.mudParticles[0].get();
  engine::SceneObject* tyre = misc.tyreMuds[0].get();
  EXPECT_FALSE(spray->activeSelf());
  g.ResetPlayerTransform(&h.Find("MudPatch")->transform());
  h.StepSeconds(0.1);
  EXPECT_TRUE(spray->activeSelf());
  EXPECT_FALSE(tyre->activeSelf());
  h.StepSeconds(0.6);
  EXPECT_TRUE(tyre->activeSelf());
  auto* away = h.Create("Away");
  // This is 80 m from the patch on both axes, far outside its 8 m box, so the reset takes the car
  // out of the trigger.
  away->transform().SetPosition({-40, 0, -40});
  g.ResetPlayerTransform(&away->transform());
  h.StepSeconds(0.1);
  EXPECT_FALSE(spray->activeSelf());
  EXPECT_TRUE(tyre->activeSelf()) << "the tyres stay muddy for a moment";
  h.StepSeconds(0.6);
  EXPECT_FALSE(tyre->activeSelf());
}

TEST_F(Extras, WaterSplashFollowsThePatchWithoutDelay) {
  parkwell::GameManager& g = Start(0);
  Patch(h, "WaterPatch", {-40, 1, 40});
  h.Step(5);
  g.ResetPlayerTransform(&h.Find("WaterPatch")->transform());
  h.StepSeconds(0.1);
  EXPECT_TRUE(g.selectedVehicleMisc->waterParticles[0]->activeSelf());
  // The exit is called directly instead of moving the car, and no step follows, so the splash has
  // to go off within the call itself.
  g.selectedVehicleMisc->OnTriggerExit(*h.Find("WaterPatch")->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(g.selectedVehicleMisc->waterParticles[0]->activeSelf());
}

// A plain sum would give 90 + 30 = 120, so the expected 100 shows the clamp to the tank's
// capacity.
TEST_F(Extras, AFuelPickupFillsUpToTheCapacityAndGoes) {
  parkwell::GameManager& g = Start(0);
  g.selectedVehicleController->fuelTankCapacity = 100;
  g.selectedVehicleController->fuelTank = 90;
  // Switched off first, so that finding it on later proves the pickup did it.
  g.selectedVehicleController->useFuelConsumption = false;
  auto* pickup = Patch(h, "Fuel", {0, 1, 80});
  pickup->AddComponent<parkwell::ReFuelVehicle>()->fuelAmount = 30;
  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  // Don't use pickup after the last wait.
  engine::Ref<engine::SceneObject> ref(pickup);
  h.Step(5);
  g.ResetPlayerTransform(&pickup->transform());
  h.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(g.selectedVehicleController->fuelTank, 100);
  EXPECT_TRUE(g.selectedVehicleController->useFuelConsumption);
  EXPECT_TRUE(ref);
  h.StepSeconds(0.6);
  EXPECT_FALSE(ref) << "the pickup goes half a second later";
}

TEST_F(Extras, CutSceneCamerasTakeOverFromTheGameplayCamera) {
  parkwell::GameManager& g = Start(0);
  auto* cameraObject = h.Create("Main Camera");
  g.camera = cameraObject->AddComponent<engine::Camera>();
  g.driveAudioListener = cameraObject->AddComponent<engine::AudioListener>();
  parkwell::VehicleMisc& misc = *g.selectedVehicleMisc;
  misc.ToggleCutScene(true, true, false, false);
  EXPECT_TRUE(misc.cutSceneCameraObj->activeSelf());
  EXPECT_FALSE(g.camera->enabled());
  EXPECT_FALSE(g.driveAudioListener->enabled());
  // The first argument holds the cut scene and the second its camera: dropping the second alone
  // must not bring the gameplay camera back.
  misc.ToggleCutScene(true, false, false, false);
  EXPECT_FALSE(misc.cutSceneCameraObj->activeSelf());
  EXPECT_FALSE(g.camera->enabled()) << "still in the cut scene";
  misc.ToggleCutScene(false, false, false, false);
  EXPECT_TRUE(g.camera->enabled());
  EXPECT_TRUE(g.driveAudioListener->enabled());
}

TEST_F(Extras, CameraDistanceFollowsTheTrailer) {
  parkwell::GameManager& g = Start(2, 1);  // an odd city level: with the trailer
  h.Step(2);
  parkwell::VehicleCameraDistance& d = *g.selectedVehicleCameraDistance;
  EXPECT_TRUE(d.trailerAttached);
  EXPECT_FLOAT_EQ(d.CameraDistance(), 11);
  EXPECT_FLOAT_EQ(d.CameraHeight(), 4);
  // No step follows, so the distance has to answer to the flag at once, going from 11 to 6.
  d.trailerAttached = false;
  EXPECT_FLOAT_EQ(d.CameraDistance(), 6);
  EXPECT_FLOAT_EQ(d.cameraTPSDistance, 6);
}
