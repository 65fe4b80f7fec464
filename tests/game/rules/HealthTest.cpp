// Health and the shared penalty steps in single precision, the hit effect, and the damageable objects.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/rules/Health.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using Penalties = GameplayFixture;

namespace {
// An empty behaviour serves as the caller of the shared penalty steps, which need one to act for.
// The tests write a level with a chosen amount of health, start it, apply penalties one at a time,
// and read the health, the flash overlay and the failure panel. Further tests drive into a wall to
// see the effect alone and wear down damageable objects until they vanish.
struct Rule : engine::Behaviour {};
}  // namespace

TEST_F(Penalties, FivePenaltiesLeaveATinyRemainderAndTheSeventhViolationFails) {
  WriteLevel("EasyParking", 1, R"("spawnPosition": "Spawn", "playerHealth": 1)");
  // Comes between writing the level and starting it, so that the start reads the new file and not
  // a copy loaded earlier.
  h.resources().ReleaseUnused();
  parkwell::GameManager& g = Start(0);
  h.Step(2);  // the first frame's set-up hides every panel
  auto* rule = h.CreateWith<Rule>("Rule");
  parkwell::Health& health = *g.selectedVehicleHealth;
  // Repeatedly taking 0.2f from 1 does not reach zero in single precision. The failure check looks
  // at the health before subtracting, so the sixth call still finds a little left and goes below
  // zero, and the seventh fails.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(parkwell::PenaltySteps(*rule, 0.2f, true));
  EXPECT_GT(health.chances, 0) << "single precision leaves about 3e-8";
  EXPECT_LT(health.chances, 1e-6f);
  EXPECT_TRUE(g.damage->activeSelf());
  EXPECT_FLOAT_EQ(g.healthImage->fillAmount, health.chances);
  parkwell::PenaltySteps(*rule, 0.2f, true);
  EXPECT_FALSE(g.adsLoadingState->activeSelf()) << "the sixth violation only subtracts";
  EXPECT_LT(health.chances, 0);
  parkwell::PenaltySteps(*rule, 0.2f, true);
  EXPECT_TRUE(g.adsLoadingState->activeSelf()) << "the seventh fails the level";
  h.StepSeconds(1.1);
  EXPECT_FALSE(g.damage->activeSelf()) << "the overlay goes after a second";
}

// 0.4f is exactly twice 0.2f, so here the subtraction does reach zero. The second penalty empties
// the bar without failing the level, and the third finds it empty.
TEST_F(Penalties, TwoPenaltiesOfPointFourLivesEmptyTheBarExactly) {
  WriteLevel("EasyParking", 1, R"("spawnPosition": "Spawn", "playerHealth": 0.4)");
  h.resources().ReleaseUnused();
  parkwell::GameManager& g = Start(0);
  h.Step(2);  // the first frame's set-up hides every panel
  auto* rule = h.CreateWith<Rule>("Rule");
  parkwell::PenaltySteps(*rule, 0.2f, true);
  parkwell::PenaltySteps(*rule, 0.2f, true);
  EXPECT_EQ(g.selectedVehicleHealth->chances, 0.0f);
  EXPECT_FALSE(g.adsLoadingState->activeSelf());
  parkwell::PenaltySteps(*rule, 0.2f, true);
  EXPECT_TRUE(g.adsLoadingState->activeSelf());
}

TEST_F(Penalties, InvincibilityOrAFailedConditionCostsNothingButTheFailCheckStillRuns) {
  WriteLevel("EasyParking", 1, R"("spawnPosition": "Spawn", "playerHealth": 0.2)");
  h.resources().ReleaseUnused();
  parkwell::GameManager& g = Start(0);
  h.Step(2);  // the first frame's set-up hides every panel
  auto* rule = h.CreateWith<Rule>("Rule");
  // The result tells whether health was taken: false here for the condition, and again below for
  // invincibility.
  EXPECT_FALSE(parkwell::PenaltySteps(*rule, 0.2f, false));
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 0.2f);
  g.selectedVehicleHealth->isInvincible = true;
  EXPECT_FALSE(parkwell::PenaltySteps(*rule, 0.2f, true));
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 0.2f);
  // The vehicle is still invincible, so the next call subtracts nothing, yet it finds the health
  // at zero and fails the level.
  g.selectedVehicleHealth->chances = 0;
  parkwell::PenaltySteps(*rule, 0.2f, true);
  EXPECT_TRUE(g.adsLoadingState->activeSelf());
  EXPECT_EQ(g.selectedVehicleHealth->chances, 0.0f);
}

TEST_F(Penalties, TheHitEffectFlashesOnEveryCollisionWithoutTouchingHealth) {
  parkwell::GameManager& g = Start(0);
  g.selectedVehicle->AddComponent<parkwell::CollisionEffect>();
  h.Step(2);
  auto* wall = h.Create("Wall");
  wall->transform().SetPosition({10, 1, 9});
  wall->AddComponent<engine::BoxCollider>()->size = {6, 2, 1};
  // A body at rest may have gone to sleep, so it is woken before it is given a speed.
  g.selectedVehicleRigidbody->WakeUp();
  g.selectedVehicleRigidbody->SetVelocity({0, 0, 8});
  h.StepSeconds(0.6);
  EXPECT_TRUE(g.damage->activeSelf());
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3) << "the level's lives";
}

TEST(DamageableObjects, GoWhenTheirHealthRunsOut) {
  testing_support::Harness h;
  auto* crate = h.CreateWith<parkwell::HealthSystem>("Crate");
  engine::Ref<engine::SceneObject> crateRef(&crate->sceneObject());
  h.Step();
  EXPECT_EQ(crate->CurrentHealth(), 100);
  // 100 less 99.5 leaves 0.5. The crate goes although its health is above zero, because the limit
  // is 1. After the step its pointer must not be used, only the reference.
  crate->Damage(99.5f);
  h.Step();
  EXPECT_FALSE(crateRef) << "0.5 left is below 1";

  auto* box = h.CreateWith<parkwell::ObjectHealth>("Box");
  box->_health = 2;
  engine::Ref<engine::SceneObject> boxRef(&box->sceneObject());
  h.Step();
  // Called through the interface, where a hit carries no amount and takes 1: from 2 to 1 the box
  // stays, at 0 it goes.
  parkwell::IDamageable& damageable = *box;
  damageable.Damage();
  h.Step();
  EXPECT_TRUE(boxRef);
  EXPECT_EQ(damageable.GetHealth(), 1);
  damageable.Damage();
  h.Step();
  EXPECT_FALSE(boxRef);
}
