// Obstacle hits: a hurdle costs health once per grace period and flashes; a parking point switches hits off; a
// death zone fails the level.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/rules/ObsticleBehaviour.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using Obstacles = GameplayFixture;

namespace {

// Tagged boxes are set in the vehicle's way or around it, and the physics steps deliver the
// contacts to the obstacle behaviour added to the vehicle. A solid box is a small thing to knock
// against, while a trigger is a larger volume for the vehicle to be inside. The tests give the
// vehicle a speed or put it somewhere else, let time pass, and read the health, the failure panel
// and the hurdle's material.
engine::SceneObject* Block(testing_support::Harness& h, const char* name, const char* tag, engine::Vec3 at,
                           bool trigger = false) {
  auto* o = h.Create(name);
  o->SetTag(tag);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = trigger ? engine::Vec3(8, 12, 8) : engine::Vec3(3, 2, 1);
  box->isTrigger = trigger;
  return o;
}

}  // namespace

TEST_F(Obstacles, AHurdleCostsHealthOncePerGracePeriodAndFlashesThenRestores) {
  parkwell::GameManager& g = Start(0);
  auto* obstacle = g.selectedVehicle->AddComponent<parkwell::ObsticleBehaviour>();
  h.Step(2);
  auto* hurdle = Block(h, "ParkedCar", "Hurdle", {10, 1, 8});
  auto* renderer = hurdle->AddComponent<engine::MeshRenderer>();
  // The hurdle gets a material of its own in plain blue, so that the colour after the flashing can
  // be compared with a known one.
  renderer->sharedMaterials = {std::make_shared<engine::Material>()};
  renderer->material()->SetColor({0, 0, 1, 1});
  g.selectedVehicleRigidbody->WakeUp();
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 6});
  h.StepSeconds(0.5);
  // One knock takes 0.2 from the level's 3 lives, and the label shows the rest as 2.8.
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3 - 0.2f);
  EXPECT_EQ(g.livesText->text, "2.8");
  EXPECT_TRUE(g.damage->activeSelf());
  EXPECT_NE(renderer->material()->shader().name, "Standard") << "flashing half transparent";
  // A second knock within the grace period costs nothing.
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 6});
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3 - 0.2f);
  auto* away = h.Create("Away");
  away->transform().SetPosition({-40, 0, -40});
  // Taken far away first, so that no contact with the hurdle can start another penalty while the
  // grace period runs out.
  g.ResetPlayerTransform(&away->transform());
  h.StepSeconds(5.5);
  EXPECT_FALSE(g.selectedVehicleHealth->isInvincible);
  EXPECT_EQ(renderer->material()->color(), (engine::Color{0, 0, 1, 1})) << "its own colour at full opacity";
  EXPECT_EQ(renderer->material()->shader().name, "Standard");
  (void)obstacle;
}

TEST_F(Obstacles, InsideAParkingPointHitsDoNotCountAndADeathZoneFails) {
  parkwell::GameManager& g = Start(0);
  auto* obstacle = g.selectedVehicle->AddComponent<parkwell::ObsticleBehaviour>();
  h.Step(2);
  // The bay is 8 deep around z 5 and so reaches from 1 to 9, which takes in the hurdle at 8: the
  // knock happens inside it.
  auto* point = Block(h, "Bay", "ParkingPoint", {10, 1, 5}, true);
  // The physics has to run before the vehicle is known to be in the bay, so this wait comes ahead
  // of the hurdle.
  h.StepSeconds(0.2);
  EXPECT_FALSE(obstacle->useCollision);
  Block(h, "ParkedCar", "Hurdle", {10, 1, 8});
  g.selectedVehicleRigidbody->WakeUp();
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 6});
  h.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3) << "a knock while parking costs nothing";
  (void)point;
  Block(h, "Cliff", "Death", {-40, 1, -40}, true);
  auto* edge = h.Create("Edge");
  edge->transform().SetPosition({-40, 0, -40});
  // The zone already stands here when the vehicle arrives. The body is then woken, since it is
  // given no speed and has to take part in the overlap.
  g.ResetPlayerTransform(&edge->transform());
  g.selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(0.2);
  EXPECT_TRUE(g.adsLoadingState->activeSelf()) << "the level failed";
}

// A hurdle drawn without a material still costs health (it has no colour to flash, and must not break the hit);
// one with a material flashes at the warning colour, which keeps the flash's opacity from then on.
TEST_F(Obstacles, AHurdleWithoutAMaterialCostsHealthAndTheWarningColourTakesTheFlashOpacity) {
  parkwell::GameManager& g = Start(0);
  auto* obstacle = g.selectedVehicle->AddComponent<parkwell::ObsticleBehaviour>();
  obstacle->transparency = 0.4f;
  h.Step(2);
  auto* bare = Block(h, "Crate", "Hurdle", {10, 1, 8});
  bare->AddComponent<engine::MeshRenderer>();  // no materials
  g.selectedVehicleRigidbody->WakeUp();
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 6});
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3 - 0.2f);
  EXPECT_FLOAT_EQ(obstacle->obstacleCollisionColor.a, 1) << "nothing flashed";
  h.StepSeconds(5.5);

  auto* painted = Block(h, "ParkedCar", "Hurdle", {-10, 1, 8});
  auto* renderer = painted->AddComponent<engine::MeshRenderer>();
  renderer->sharedMaterials = {std::make_shared<engine::Material>()};
  auto* there = h.Create("There");
  there->transform().SetPosition({-10, 0, 3});
  g.ResetPlayerTransform(&there->transform());
  g.selectedVehicleRigidbody->WakeUp();
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 6});
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3 - 0.4f);
  EXPECT_FLOAT_EQ(obstacle->obstacleCollisionColor.a, 0.4f);
  EXPECT_FLOAT_EQ(renderer->material()->color().a, 0.4f) << "half see-through while it flashes";
}
