// Falling objects, respawn volumes and the walls that fail the level.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/rules/DeathTriggerBehaviour.h"
#include "game/rules/Hazards.h"
#include "game/support/GameplayFixture.h"

using engine::Vec3;

namespace {

// A level is started with the vehicle's controller off, and the tests move the vehicle or call a
// hazard's handler themselves. The player's collider should set a hazard off and the crate's
// should not. Failure is read from one panel of the game manager becoming active, while falling
// and respawning are followed through positions, components and elapsed time.
class Hazards : public game_tests::GameplayFixture {
 protected:
  void SetUp() override {
    Start(0);
    gm->selectedVehicleController->SetEnabled(false);
    h.Step(2);
    player = gm->selectedVehicle->GetComponentInChildren<engine::Collider>();
    stranger = h.Create("Crate")->AddComponent<engine::BoxCollider>();
  }
  bool LevelFailed() const { return gm->adsLoadingState->activeSelf(); }
  // Only the collider and its object are filled in; the other collision data keeps its defaults,
  // so a handler under test may rely on these two alone.
  engine::Collision HitBy(engine::Collider& c) {
    engine::Collision hit;
    hit.collider = &c;
    hit.gameObject = &c.sceneObject();
    return hit;
  }
  engine::Collider* player = nullptr;
  engine::Collider* stranger = nullptr;
};

}  // namespace

TEST_F(Hazards, OtherBodiesOnDeathCollidersTriggersAndWallsFailNothing) {
  h.CreateWith<parkwell::DeathColliderBehaviour>("Spikes")->OnCollisionEnter(HitBy(*stranger));
  h.CreateWith<parkwell::DeathTriggerBehaviour>("Pit")->OnTriggerEnter(*stranger);
  h.CreateWith<parkwell::InvisibleWallBehaviour>("Bounds")->OnTriggerExit(*stranger);
  // The step comes before the check so that a failure arriving a frame late would be noticed too.
  h.Step(1);
  EXPECT_FALSE(LevelFailed());
}

// Touching a death collider, entering a death trigger, leaving the playable area: each fails the level.
class DeathHazards : public Hazards, public testing::WithParamInterface<int> {};

TEST_P(DeathHazards, ThePlayersVehicleFailsTheLevel) {
  switch (GetParam()) {
    case 0: h.CreateWith<parkwell::DeathColliderBehaviour>("Spikes")->OnCollisionEnter(HitBy(*player)); break;
    case 1: h.CreateWith<parkwell::DeathTriggerBehaviour>("Pit")->OnTriggerEnter(*player); break;
    default: h.CreateWith<parkwell::InvisibleWallBehaviour>("Bounds")->OnTriggerExit(*player); break;
  }
  h.Step(1);
  EXPECT_TRUE(LevelFailed());
}

INSTANTIATE_TEST_SUITE_P(ColliderTriggerWall, DeathHazards, testing::Values(0, 1, 2));

TEST_F(Hazards, AFallingObjectDropsOnceTheVehicleBrushesPastAndGoesSevenSecondsLater) {
  auto* rock = h.Create("Rock");
  const Vec3 car = gm->selectedVehicle->transform().position();
  rock->transform().SetPosition(car + Vec3(5, 3, 0));
  auto* renderer = rock->AddComponent<engine::MeshRenderer>();
  auto* body = rock->AddComponent<engine::RigidBody>();
  auto* shape = rock->AddComponent<engine::BoxCollider>();  // any collider is its solid shape
  auto* fall = rock->AddComponent<parkwell::GravityDistanceCalculate>();
  fall->distance = 6;
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(body->useGravity);
  EXPECT_FALSE(shape->enabled) << "no solid shape while it hides";
  engine::Ref<engine::SceneObject> alive(rock);
  gm->selectedVehicle->transform().SetPosition(car + Vec3(20, 0, 0));  // out of reach
  h.StepSeconds(3);  // long enough for the physics to put the hanging rock to sleep
  EXPECT_FALSE(renderer->enabled());
  const float hanging = rock->transform().position().y;
  gm->selectedVehicle->transform().SetPosition(car);  // brushes past...
  h.Step(1);
  gm->selectedVehicle->transform().SetPosition(car + Vec3(20, 0, 0));  // ...and drives on
  EXPECT_TRUE(renderer->enabled());
  EXPECT_TRUE(body->useGravity);
  EXPECT_TRUE(shape->enabled);
  h.StepSeconds(0.5);
  EXPECT_LT(rock->transform().position().y, hanging - 0.5f) << "it falls";
  h.StepSeconds(6.4);
  EXPECT_TRUE(alive);
  h.StepSeconds(0.2);
  EXPECT_FALSE(alive);
}

TEST_F(Hazards, ARespawnVolumeCountsDownItsRunsBeforePuttingTheVehicleBack) {
  auto* marker = h.Create("LastSaved");
  marker->transform().SetPosition({40, 0, 40});
  gm->selectedVehicleLastTransform = &marker->transform();
  auto* respawn = h.CreateWith<parkwell::RespawnCollider>("Respawn");
  respawn->counter = 2;
  // Plays one pass through the volume and tells whether the vehicle ended up within half a unit of
  // the point 2.5 above the marker.
  auto run = [&] {
    respawn->OnTriggerEnter(*player);
    respawn->OnTriggerEnter(*player);  // the vehicle's second collider: still one run
    h.StepSeconds(1.2);
    return glm::distance(gm->selectedVehicle->transform().position(), Vec3(40, 2.5f, 40)) < 0.5f;
  };
  respawn->OnTriggerEnter(*stranger);
  EXPECT_FALSE(run());
  EXPECT_FALSE(run());
  // A counter of 2 allows two passes without a respawn, and the third puts the vehicle back.
  EXPECT_EQ(respawn->counter, 0);
  EXPECT_TRUE(run());
  // Every entry by the player counts here, two in each of three runs; the crate's entry does not.
  EXPECT_EQ(respawn->isEntered, 6);
}
