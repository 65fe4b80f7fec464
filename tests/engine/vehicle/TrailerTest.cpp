// The trailer: hitched behind the car, it follows a full-lock circle without coming apart, and hiding and showing
// it takes it out of the simulation and puts it back at the hitch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/VehicleTestSupport.h"

using engine::Trailer;
using engine::Vec3;
using testing_support::Harness;
using vehicle_test::Driver;

namespace {

// A 400 kg box trailer on two wheels, its coupling 2.2 m ahead of its axle.
Trailer* MakeTrailer(Harness& h, engine::VehicleController& car) {
  auto* o = h.Create("Trailer");
  o->transform().SetPosition({0, 0.34f, -5});
  auto* rb = o->AddComponent<engine::RigidBody>();
  rb->mass = 400;
  auto* box = h.Create("Box", o);
  box->transform().SetLocalPosition({0, 0.6f, 0.3f});
  box->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.8f, 2.6f};
  for (float x : {-0.8f, 0.8f}) {
    auto* w = h.Create(x < 0 ? "WL" : "WR", o);
    w->transform().SetLocalPosition({x, 0, -0.3f});
    w->AddComponent<engine::WheelCollider>()->braked = false;
  }
  auto* trailer = o->AddComponent<Trailer>();
  trailer->vehicle = &car;
  return trailer;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST(Trailer, StaysHitchedThroughAFullLockCircle) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  car->maxspeed = 25;
  Trailer* trailer = MakeTrailer(h, *car);
  Driver d(*car);
  d.input.throttleInput = 1;
  d.input.steerInput = 1;
  float worstGap = 0, lowestUp = 1, turned = 0;
  Vec3 lastForward = car->transform().forward();
  for (int i = 0; i < 1500; ++i) {  // 30 s: several full circles
    h.Step(1, vehicle_test::kStep);
    ASSERT_TRUE(Finite(trailer->transform().position())) << "step " << i;
    if (i > 10) worstGap = std::max(worstGap, glm::length(trailer->VehicleHitchWorld() - trailer->TrailerHitchWorld()));
    lowestUp = std::min(lowestUp, trailer->transform().up().y);
    const Vec3 f = car->transform().forward();
    turned += std::abs(std::atan2(glm::cross(lastForward, f).y, glm::dot(lastForward, f)));
    lastForward = f;
  }
  EXPECT_TRUE(trailer->hitched());
  EXPECT_GT(glm::degrees(turned), 720);  // at least two full circles
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_GT(lowestUp, 0.9f);  // never tipped over
  EXPECT_LT(glm::length(trailer->GetComponent<engine::RigidBody>()->angularVelocity()), 3);
}

TEST(Trailer, HiddenTrailerLeavesTheSimulationAndReturnsAtTheHitch) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  Trailer* trailer = MakeTrailer(h, *car);
  Driver d(*car);
  h.Step(10, vehicle_test::kStep);
  ASSERT_TRUE(trailer->hitched());
  trailer->Hide();
  EXPECT_FALSE(trailer->hitched());
  EXPECT_FALSE(trailer->GetComponent<engine::RigidBody>()->isSimulated() && trailer->shown());
  d.input.throttleInput = 1;
  d.input.steerInput = 0.5f;
  h.Step(200, vehicle_test::kStep);  // drive off and turn without it
  EXPECT_GT(glm::length(car->transform().position()), 20);
  trailer->Show();
  h.Step(2, vehicle_test::kStep);
  EXPECT_TRUE(trailer->hitched());
  EXPECT_LT(glm::length(trailer->VehicleHitchWorld() - trailer->TrailerHitchWorld()), 0.05f);
  EXPECT_GT(glm::dot(trailer->transform().forward(), car->transform().forward()), 0.95f);
  const float speedBefore = car->speed;
  h.Step(50, vehicle_test::kStep);
  EXPECT_GT(car->speed, speedBefore * 0.5f);  // no snatch that stops the car
  EXPECT_LT(glm::length(trailer->VehicleHitchWorld() - trailer->TrailerHitchWorld()), 0.05f);
}
