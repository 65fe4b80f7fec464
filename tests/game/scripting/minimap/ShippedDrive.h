// Driving in the shipped gameplay scene as a player does, for the heads-up tests of the mini-map and the stunt
// counters: the scene loaded for a mode, the objective confirmed and the engine started; the car put down on a
// street and slid along it.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

namespace game_tests {

// The manager of the loaded scene, with the engine running; null when the scene does not load. The harness must
// already use the assets to load from.
inline parkwell::GameManager* StartShippedLevel(testing_support::Harness& h, int mode, int level = 0) {
  h.prefs().SetInt(parkwell::keys::kModeSelected, mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, level);
  if (!h.scenes().LoadSceneNow("GameplayScene")) return nullptr;
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  if (!gm || !gm->selectedVehicleRigidbody) return nullptr;
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  return gm;
}

// Puts the car down at `at`, turned to `heading` degrees, and lets it settle for `settle` seconds.
inline void PlaceVehicle(testing_support::Harness& h, parkwell::GameManager& gm, engine::Vec3 at, float heading,
                         double settle = 0.1) {
  auto* spot = h.Create("Spot");
  spot->transform().SetPosition(at);
  spot->transform().SetRotation(engine::EulerToQuat({0, heading, 0}));
  gm.ResetPlayerTransform(&spot->transform());
  gm.selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(settle);
}

// Keeps the car moving at `velocity` (world m/s, gravity left alone so the wheels stay on the road) for
// `frames` frames: a drift, when the car is turned away from the way it goes.
inline void Slide(testing_support::Harness& h, parkwell::GameManager& gm, int frames, engine::Vec3 velocity) {
  engine::RigidBody& body = *gm.selectedVehicleRigidbody;
  for (int i = 0; i < frames; ++i) {
    body.SetVelocity({velocity.x, body.velocity().y, velocity.z});
    h.Step();
  }
}

}  // namespace game_tests
