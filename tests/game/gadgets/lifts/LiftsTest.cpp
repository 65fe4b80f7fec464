// Elevators and lifts: who rides, for how long, and which way the lifts go.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/gadgets/lifts/Lifts.h"
#include "game/support/GameplayFixture.h"

using engine::Vec3;

namespace {

class Lifts : public game_tests::GameplayFixture {
 protected:
  void SetUp() override {
    Start(0);
    h.Step(2);
    player = gm->selectedVehicle->GetComponentInChildren<engine::Collider>();
    ASSERT_TRUE(player && player->CompareTag("Player"));
    stranger = h.Create("Crate")->AddComponent<engine::BoxCollider>();
  }
  bool Carried(const engine::SceneObject& by) const {
    const engine::Transform* parent = gm->selectedVehicle->transform().parent();
    return parent && &parent->sceneObject() == &by;
  }
  bool Riding() const {
    return !gm->selectedVehicleController->canControl &&
           gm->selectedVehicleRigidbody->constraints == (engine::kFreezePositionX | engine::kFreezePositionZ);
  }
  engine::Collider* player = nullptr;
  engine::Collider* stranger = nullptr;
};

}  // namespace

TEST_F(Lifts, TheElevatorGivesTheControlsBackAfterTwoSecondsWhileItStillMoves) {
  auto* platform = h.Create("Elevator");
  auto* elevator = platform->AddComponent<parkwell::ElevatorBehaviour>();
  auto* top = h.Create("Top");
  top->transform().SetPosition({0, 10, 0});
  elevator->upPosition = top;
  elevator->goUp = true;
  elevator->timerTime = 5;
  elevator->speed = 0.02f;
  elevator->OnTriggerEnter(*stranger);
  EXPECT_FALSE(Carried(*platform));
  elevator->OnTriggerEnter(*player);
  EXPECT_TRUE(Carried(*platform));
  EXPECT_TRUE(Riding());
  h.StepSeconds(1.9);
  EXPECT_TRUE(Riding());
  const float climbing = platform->transform().position().y;
  EXPECT_GT(climbing, 0);
  h.StepSeconds(0.2);
  EXPECT_FALSE(Riding());
  EXPECT_FALSE(Carried(*platform));
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
  h.StepSeconds(1);
  EXPECT_GT(platform->transform().position().y, climbing);  // still on its way up, without the vehicle
}

TEST_F(Lifts, AnimatedLiftEventsTakeAndGiveTheControls) {
  auto* platform = h.Create("Lift");
  auto* lift = platform->AddComponent<parkwell::LiftAnimation>();
  h.Step(1);
  lift->OnTriggerEnter(*player);
  lift->AnimationStart();
  EXPECT_TRUE(Carried(*platform));
  EXPECT_TRUE(Riding());
  lift->AnimationEnd();
  EXPECT_FALSE(Carried(*platform));
  EXPECT_FALSE(Riding());
}

TEST_F(Lifts, AnyLiftTriggerPlaysEveryLiftAndTheDirectionTurnsFifteenSecondsLater) {
  using Move = parkwell::LiftAnimationBehaviour::Move;
  auto* a = h.CreateWith<parkwell::LiftAnimationBehaviour>("LiftA");
  auto* b = h.CreateWith<parkwell::LiftAnimationBehaviour>("LiftB");
  b->SetAnimation(false);
  auto* trigger = h.CreateWith<parkwell::LiftEntered>("LiftTrigger");
  trigger->OnCollect();
  h.StepSeconds(10);
  trigger->OnCollect();  // again within 15 seconds: the same directions again
  EXPECT_EQ(a->move, Move::up);
  EXPECT_EQ(b->move, Move::down);
  h.StepSeconds(5.1);
  EXPECT_EQ(a->move, Move::down);
  EXPECT_EQ(b->move, Move::up);
}

TEST_F(Lifts, ALiftTriggerCarriesOnlyThePlayersVehicleForFiveSeconds) {
  auto* trigger = h.CreateWith<parkwell::LiftEntered>("LiftTrigger");
  trigger->OnTriggerEnter(*stranger);
  EXPECT_FALSE(stranger->sceneObject().transform().parent());
  trigger->OnTriggerEnter(*player);
  EXPECT_TRUE(Carried(trigger->sceneObject()));
  h.StepSeconds(4.9);
  EXPECT_TRUE(Carried(trigger->sceneObject()));
  h.StepSeconds(0.2);
  EXPECT_FALSE(Carried(trigger->sceneObject()));
}

// The elevator waits a second with the vehicle on board before it moves, then heads for the marker of its
// direction: up to the top one, down to the bottom one.
TEST_F(Lifts, TheElevatorStartsAfterItsSecondAndGoesTheWayItIsSetTo) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    auto* platform = h.Create("Elevator");
    platform->transform().SetPosition({0, 5, 0});
    auto* elevator = platform->AddComponent<parkwell::ElevatorBehaviour>();
    auto* top = h.Create("Top");
    top->transform().SetPosition({0, 15, 0});
    auto* bottom = h.Create("Bottom");
    bottom->transform().SetPosition({0, -5, 0});
    elevator->upPosition = top;
    elevator->downPosition = bottom;
    elevator->goUp = up;
    elevator->timerTime = 5;
    elevator->speed = 0.02f;
    elevator->OnTriggerEnter(*player);
    h.StepSeconds(0.9);
    EXPECT_FLOAT_EQ(platform->transform().position().y, 5) << "still waiting for its start";
    h.StepSeconds(1.5);
    const float y = platform->transform().position().y;
    if (up) {
      EXPECT_GT(y, 6);
      EXPECT_LT(y, 15);
    } else {
      EXPECT_LT(y, 4);
      EXPECT_GT(y, -5);
    }
    h.StepSeconds(6);
    h.world().Destroy(platform);
    h.Step();
  }
}
