// The shipped bus shelter: the player's vehicle driving into its back pane breaks it; the pane is gone at once,
// the shattered glass shows and is gone 1.5 s later, and the frame still stands.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

namespace {

TEST(ShippedBusShelter, ThePlayersVehicleBreaksItsPaneAndTheShardsGoSoonAfter) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  engine::SceneObject* shelter = engine::Instantiate(h.world(), "Props/BusShelter");
  ASSERT_NE(shelter, nullptr);
  h.Step(2);
  engine::Ref<engine::SceneObject> pane(&shelter->transform().Find("Glass")->sceneObject());
  engine::Ref<engine::SceneObject> shards(&shelter->transform().Find("BrokenGlass")->sceneObject());
  EXPECT_FALSE(shards->activeSelf()) << "hidden until the pane breaks";

  // A car-sized body rolling into the back pane from behind the shelter.
  auto* car = h.Create("Car");
  car->SetTag("Player");
  car->transform().SetPosition({0, 1.0f, 4});
  auto* body = car->AddComponent<engine::RigidBody>();
  body->useGravity = false;
  car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4};
  body->SetVelocity({0, 0, -5});
  for (int i = 0; i < 120 && pane; ++i) h.Step();
  ASSERT_FALSE(pane) << "the pane broke";
  EXPECT_TRUE(shards && shards->activeSelf());
  h.StepSeconds(1.6);
  EXPECT_FALSE(shards);
  EXPECT_NE(shelter->transform().Find("SidePanes"), nullptr);
}

}  // namespace
