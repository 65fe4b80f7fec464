// The collector on the player's vehicle and the simple collectables: which object it collects, the stash score
// with its pickups and counter-pickups, stash boxes, respawn points, bombs and satchels.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/gadgets/pickups/Collectables.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::AntiStashBehaviour;
using parkwell::BombBehaviour;
using parkwell::Collector;
using parkwell::StashBehaviour;
using parkwell::StashBoxBehavior;
using parkwell::StashManager;
using parkwell::TransformSaver;

namespace {

class CollectableWorld : public GameplayFixture {
 protected:
  CollectableWorld() {
    Start(0, 0);
    h.Step();
    auto* chassis = h.Create("Chassis");
    chassis->SetTag("Player");
    chassisCollider = chassis->AddComponent<engine::BoxCollider>();
    collector = chassis->AddComponent<Collector>();
  }

  // An object with a trigger volume and the behaviour `T`, ready for the collector to meet.
  template <class T>
  T& Make(const char* name = "Collectable") {
    auto* object = h.Create(name);
    object->AddComponent<engine::SphereCollider>()->isTrigger = true;
    return *object->AddComponent<T>();
  }

  // The collector meets `target`'s volume.
  void Touch(engine::Component& target) { collector->OnTriggerEnter(*target.GetComponent<engine::Collider>()); }

  engine::Collider* chassisCollider = nullptr;
  Collector* collector = nullptr;
};

TEST_F(CollectableWorld, StashTotalsCountPickupsUpAndCounterPickupsDownAndThePickupsGo) {
  struct Case {
    const char* order;  // s: stash pickup, a: counter-pickup
    int total;
  };
  for (const Case c : {Case{"ssa", 100}, Case{"a", -100}, Case{"aas", -100}, Case{"", 0}}) {
    auto* manager = h.CreateWith<StashManager>("Stash");
    manager->stashText = h.Create("StashText")->AddComponent<engine::Text>();
    manager->SetEnabled(false);
    manager->SetEnabled(true);  // shows the starting total
    EXPECT_EQ(manager->stashText->text, "0") << c.order;
    std::vector<engine::Ref<engine::SceneObject>> pickups;
    for (const char* k = c.order; *k; ++k) {
      engine::Component& pickup = *k == 's' ? static_cast<engine::Component&>(Make<StashBehaviour>())
                                            : static_cast<engine::Component&>(Make<AntiStashBehaviour>());
      pickups.emplace_back(&pickup.sceneObject());
      Touch(pickup);
      Touch(pickup);  // the second chassis collider in the same step
    }
    h.Step();
    EXPECT_EQ(manager->mainPoints, c.total) << c.order;
    EXPECT_EQ(manager->stashText->text, std::to_string(c.total)) << c.order;
    for (const auto& p : pickups) EXPECT_FALSE(p) << c.order << ": a collected pickup is removed";
    h.world().Destroy(&manager->sceneObject());
    h.Step();
  }
}

TEST_F(CollectableWorld, StashPickupsWithoutAnEnabledScoreChangeNoTotalButStillGo) {
  auto* manager = h.CreateWith<StashManager>("Stash");
  manager->SetEnabled(false);
  StashBehaviour& pickup = Make<StashBehaviour>();
  engine::Ref<engine::SceneObject> object(&pickup.sceneObject());
  Touch(pickup);
  h.Step();
  EXPECT_EQ(manager->mainPoints, 0);
  EXPECT_FALSE(object);
}

TEST_F(CollectableWorld, TheCollectorIgnoresObjectsWithoutACollectableAndChecksNoTags) {
  auto* plain = h.Create("Plain");
  plain->AddComponent<engine::BoxCollider>()->isTrigger = true;
  collector->OnTriggerEnter(*plain->GetComponent<engine::Collider>());  // nothing to collect, nothing happens
  chassisCollider->sceneObject().SetTag("Untagged");
  TransformSaver& saver = Make<TransformSaver>();
  Touch(saver);
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &saver.transform());
}

TEST_F(CollectableWorld, ASecondRespawnPointReplacesTheFirstAndTheResetUsesItsPoseAtThatTime) {
  int raised = 0;
  auto s = TransformSaver::OnCheckpointCollected.Subscribe([&] { ++raised; });
  TransformSaver& first = Make<TransformSaver>("First");
  TransformSaver& second = Make<TransformSaver>("Second");
  Touch(first);
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &first.transform());
  Touch(second);
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &second.transform());
  second.transform().SetPosition({40, 0.5f, -12});
  gm->OnResetVehicleTransform();
  const engine::Vec3 at = gm->selectedVehicle->transform().position();
  EXPECT_FLOAT_EQ(at.x, 40);
  EXPECT_FLOAT_EQ(at.z, -12);
  Touch(first);  // points stay and can be collected again
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &first.transform());
  EXPECT_EQ(raised, 3);
}

TEST_F(CollectableWorld, AStashBoxPaysForEveryEntryOfTheVehicleNotForEachOfItsColliders) {
  auto& box = Make<StashBoxBehavior>("StashBox");
  box.stashPickupText = h.Create("BoxText")->AddComponent<engine::Text>();
  box.SetEnabled(false);
  box.SetEnabled(true);
  EXPECT_EQ(box.stashPickupText->text, "0");
  engine::Collider& cabin = *chassisCollider->sceneObject().AddComponent<engine::BoxCollider>();
  for (int pass = 0; pass < 3; ++pass) {
    box.OnTriggerEnter(*chassisCollider);
    box.OnTriggerEnter(cabin);
    box.OnTriggerExit(*chassisCollider);
    box.OnTriggerExit(cabin);
  }
  auto* cone = h.Create("Cone");
  cone->SetTag("Hurdle");
  box.OnTriggerEnter(*cone->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(box.stashPoints, 300);
  EXPECT_EQ(box.stashPickupText->text, "300");
}

TEST_F(CollectableWorld, ABombRaisesItsEventOnceAndGoesWithOrWithoutTheSceneNamingTheCar) {
  int raised = 0;
  auto s = BombBehaviour::OnBombCollect.Subscribe([&] { ++raised; });
  for (bool sceneSetsTheCar : {true, false}) {
    raised = 0;
    auto& bomb = Make<BombBehaviour>("Bomb");
    // The spawned vehicle stands at (10, 0.5, 5): the bomb 10 m behind it along x.
    bomb.transform().SetPosition({0, 0.5f, 5});
    auto* body = bomb.sceneObject().AddComponent<engine::RigidBody>();
    body->useGravity = false;
    if (sceneSetsTheCar) bomb.playerCar = gm->selectedVehicleController;
    engine::Ref<engine::SceneObject> object(&bomb.sceneObject());
    Touch(bomb);
    Touch(bomb);
    EXPECT_EQ(raised, 1);
    h.Step();
    EXPECT_FALSE(object) << "scene sets the car: " << sceneSetsTheCar;
  }
  // Without a body of its own, a bomb still goes.
  auto& bare = Make<BombBehaviour>("BareBomb");
  engine::Ref<engine::SceneObject> object(&bare.sceneObject());
  Touch(bare);
  h.Step();
  EXPECT_FALSE(object);
}

// The blast pushes the bomb's own body towards the player's car, in the step before the bomb goes.
TEST_F(CollectableWorld, ABombPushesItsOwnBodyTowardsThePlayersCar) {
  auto& bomb = Make<BombBehaviour>("Bomb");
  bomb.transform().SetPosition({4, 0.5f, -3});
  auto* body = bomb.sceneObject().AddComponent<engine::RigidBody>();
  body->useGravity = false;
  h.Step();
  const engine::Vec3 towards = glm::normalize(gm->selectedVehicleController->transform().position() -
                                              bomb.transform().position());
  Touch(bomb);
  // One physics step while the bomb's removal is still queued: the push is what moves it.
  h.world().GetSystem<engine::PhysicsSystem>()->OnFixedStep(h.world());
  const engine::Vec3 v = body->velocity();
  ASSERT_GT(glm::length(v), 1.0f) << "the blast moved nothing";
  EXPECT_GT(glm::dot(glm::normalize(v), towards), 0.99f);
}

TEST_F(CollectableWorld, ASatchelGoesOnlyForThePlayersVehicle) {
  auto& satchel = Make<parkwell::SatchelBehaviour>("Satchel");
  engine::Ref<engine::SceneObject> object(&satchel.sceneObject());
  auto* cone = h.Create("Cone");
  cone->SetTag("Hurdle");
  satchel.OnTriggerEnter(*cone->AddComponent<engine::BoxCollider>());
  h.Step();
  EXPECT_TRUE(object);
  satchel.OnTriggerEnter(*chassisCollider);
  h.Step();
  EXPECT_FALSE(object);
}

}  // namespace
