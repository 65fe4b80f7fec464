// The circling camera of a won level: a parked car between it and the player's car pulls it in to just before
// the parked car, and it goes back out to its circle once the way is clear; the car's own body never counts.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/vehicle/CameraClearance.h"
#include "support/Harness.h"

using testing_support::Harness;

TEST(CameraClearance, MovesInBeforeAParkedCarAndBackOutWhenItIsGone) {
  Harness h;
  auto* car = h.Create("Car");
  car->AddComponent<engine::BoxCollider>()->size = engine::Vec3{1.8f, 1.5f, 4.2f};
  auto* rig = h.Create("Rig", car);
  auto* camera = h.Create("Camera", rig);
  camera->transform().SetLocalPosition({4, 1.9f, 4});
  camera->SetActive(false);
  auto* clearance = camera->AddComponent<parkwell::CameraClearance>();
  clearance->subject = car;
  camera->SetActive(true);
  const engine::Vec3 pivot{0, 0.8f, 0};
  const engine::Vec3 rest{4, 1.9f, 4};
  h.Step(2);
  EXPECT_LT(glm::distance(camera->transform().position(), rest), 1e-3f) << "only its own car around: on its circle";

  // A parked car in the next bay, across the line from the car to the camera.
  auto* parked = h.Create("Parked");
  parked->transform().SetPosition({2.6f, 0.75f, 2.6f});
  parked->AddComponent<engine::BoxCollider>()->size = engine::Vec3{1.8f, 1.5f, 1.8f};
  h.Step(2);
  const engine::Vec3 at = camera->transform().position();
  const float wanted = glm::distance(rest, pivot), now = glm::distance(at, pivot);
  EXPECT_LT(now, wanted - 1) << "pulled in";
  EXPECT_GE(now, clearance->minDistance - 1e-3f);
  EXPECT_FALSE(at.x > 1.7f && at.x < 3.5f && at.z > 1.7f && at.z < 3.5f && at.y < 1.5f) << "not inside the parked car";
  EXPECT_GT(glm::dot(glm::normalize(at - pivot), glm::normalize(rest - pivot)), 0.999f) << "on the same line";

  parked->transform().SetPosition({40, 0.75f, 40});
  h.Step(2);
  EXPECT_LT(glm::distance(camera->transform().position(), rest), 1e-3f) << "back out once the way is clear";
}
