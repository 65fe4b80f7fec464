// The shipped barrier gate: a vehicle of two colliders driving through its lane faster than the autopilot
// cruises finds the arm up before it reaches it, is saluted for as long as any part of it is in the gate's
// trigger volume, and leaves the arm down and the guard at ease behind it. In the levels with a gate at the lot's
// entrance, the autopilot's car finds it open when it gets there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

constexpr float kLaneX = 3.8f;       // the middle of the lane under the arm
constexpr float kHalfLength = 2.65f; // of the body box, the longest vehicle's
constexpr float kSpeed = 8.0f;       // m/s, faster than the autopilot's 22 km/h

class ShippedGate : public ::testing::Test {
 protected:
  ShippedGate() {
    h.UseAssets(testing_support::AssetsDir());
    gate = engine::Instantiate(h.world(), "Props/BarrierGate");
    car = h.Create("Car");
    car->SetTag("Player");
    auto* body = car->AddComponent<engine::RigidBody>();
    body->isKinematic = true;
    auto* chassis = h.Create("Chassis", car);
    chassis->SetTag("Player");
    auto* hull = chassis->AddComponent<engine::BoxCollider>();
    hull->size = {1.96f, 0.68f, 2 * kHalfLength};
    hull->center = {0, 0.82f, 0};
    auto* cabin = chassis->AddComponent<engine::BoxCollider>();
    cabin->size = {1.82f, 0.62f, 1.9f};
    cabin->center = {0, 1.45f, 0.55f};
    Place(-25);
    h.Step(3);
  }

  void Place(float z) { car->transform().SetPosition({kLaneX, 0, z}); }
  // Drives on to `z` at kSpeed, one frame at a time.
  void DriveTo(float z) {
    float at = car->transform().position().z;
    while (at < z) {
      at = std::min(z, at + kSpeed * testing_support::Harness::kFrameTime);
      Place(at);
      h.Step();
    }
  }
  // How far the arm's far end is lifted, degrees above the horizontal.
  float ArmDegrees() const {
    const Vec3 along = gate->transform().Find("Boom")->right();
    return glm::degrees(std::asin(std::clamp(along.y, -1.0f, 1.0f)));
  }
  bool Saluting() const { return guard()->GetBool("isSluteing"); }
  float HandHeight() const {
    return gate->transform().Find("Guard/RightArm/Forearm")->TransformPoint({0, -0.31f, 0}).y;
  }
  engine::Animator* guard() const { return gate->transform().Find("Guard")->sceneObject().GetComponent<engine::Animator>(); }

  testing_support::Harness h;
  engine::SceneObject* gate = nullptr;
  engine::SceneObject* car = nullptr;
};

TEST_F(ShippedGate, TheArmIsUpBeforeTheCarReachesItAndTheGuardSalutesUntilTheWholeCarHasLeft) {
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(guard(), nullptr);
  EXPECT_NEAR(ArmDegrees(), 0, 1) << "closed across the lane";
  EXPECT_FALSE(Saluting());
  const float restingHand = HandHeight();

  // Anything but the player's vehicle is let be: a trolley pushed into the volume opens nothing.
  auto* trolley = h.Create("Trolley");
  trolley->SetTag("Hurdle");
  trolley->transform().SetPosition({kLaneX, 0.5f, -4});
  trolley->AddComponent<engine::RigidBody>()->isKinematic = true;
  trolley->AddComponent<engine::BoxCollider>();
  h.StepSeconds(1.5);
  EXPECT_NEAR(ArmDegrees(), 0, 1);
  EXPECT_FALSE(Saluting());

  DriveTo(-0.3f - kHalfLength);  // the bumper just short of the arm
  EXPECT_GT(ArmDegrees(), 80) << "up in time";
  EXPECT_TRUE(Saluting());
  EXPECT_GT(HandHeight(), restingHand + 0.6f) << "the hand at the cap";

  DriveTo(6.5f);  // the cabin has left the volume, the back of the body has not
  h.Step(10);
  EXPECT_TRUE(Saluting()) << "part of the car is still in the volume";
  EXPECT_GT(ArmDegrees(), 80);

  DriveTo(15);
  EXPECT_FALSE(Saluting());
  h.StepSeconds(2.5);
  EXPECT_NEAR(ArmDegrees(), 0, 1) << "down again behind the car";
  EXPECT_NEAR(HandHeight(), restingHand, 0.02f);

  // A second car later opens it again: nothing left over from the first passage keeps it shut.
  Place(-25);
  h.Step(3);
  DriveTo(-0.3f - kHalfLength);
  EXPECT_GT(ArmDegrees(), 80);
  EXPECT_TRUE(Saluting());
}

struct GatedLevel {
  int mode, index;
  const char* name;
};

class GatedShippedLevel : public ::testing::TestWithParam<GatedLevel> {};

TEST_P(GatedShippedLevel, TheArmIsUpAndTheGuardSalutesWhenTheAutopilotsCarGetsToIt) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, GetParam().mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, GetParam().index);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 3);  // the longest vehicle
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->selectedLevel && gm->selectedVehicle);
  engine::Transform* gate = gm->selectedLevel->transform().Find("EntranceGate");
  ASSERT_NE(gate, nullptr);
  auto* guard = gate->Find("Guard")->sceneObject().GetComponent<engine::Animator>();
  const engine::Transform* boom = gate->Find("Boom");
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  // The arm's line across the lane, in the gate's frame: the car's centre comes within 3 m of it.
  bool reached = false;
  while (!pilot->finished() && h.time().time < 120 && !reached) {
    h.Step();
    const Vec3 car = gate->InverseTransformPoint(gm->selectedVehicle->transform().position());
    reached = car.z > -3.0f && car.x > 0 && car.x < 7.3f;
  }
  ASSERT_TRUE(reached) << "the car drove through the gate's lane";
  EXPECT_GT(glm::degrees(std::asin(std::clamp(boom->right().y, -1.0f, 1.0f))), 80);
  EXPECT_TRUE(guard->GetBool("isSluteing"));
}

INSTANTIATE_TEST_SUITE_P(Levels, GatedShippedLevel,
                         ::testing::Values(GatedLevel{0, 0, "EasyParking_1"}, GatedLevel{0, 6, "EasyParking_7"},
                                           GatedLevel{1, 1, "HardParking_2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
