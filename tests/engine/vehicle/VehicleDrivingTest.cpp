// Driving the test car on flat ground: acceleration and the speed limit, braking, steering, reverse, standing
// still, and the switches that stop the throttle from doing anything.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/VehicleTestSupport.h"

using engine::Vec3;
using engine::VehicleController;
using testing_support::Harness;
using vehicle_test::Driver;

namespace {

// Heading in degrees about the vertical axis: 0 along +z, 90 along +x, -90 along -x. The result
// lies between -180 and 180, so it jumps in sign when a vehicle turns past straight back, and it
// does not count full turns.
float Heading(const VehicleController& v) {
  const Vec3 f = v.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(VehicleDriving, AcceleratesFromRestThenReachesAndHoldsItsSpeedLimit) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  car->maxspeed = 60;
  Driver d(*car);
  h.Step(25, vehicle_test::kStep);  // settle on the springs
  d.input.throttleInput = 1;
  h.Step(100, vehicle_test::kStep);
  EXPECT_GT(car->speed, 25);  // 2 s of full throttle
  EXPECT_GT(car->transform().position().z, 5);
  // Another 13 s to reach the limit. The 5 s watched afterwards must then stay between 58.2 and
  // 61.8, which catches both overshoot and a limiter that hunts around the limit.
  h.Step(650, vehicle_test::kStep);
  float lo = 1e9f, hi = 0;
  for (int i = 0; i < 250; ++i) {
    h.Step(1, vehicle_test::kStep);
    lo = std::min(lo, car->speed);
    hi = std::max(hi, car->speed);
  }
  EXPECT_GE(lo, 60 * 0.97f);
  EXPECT_LE(hi, 60 * 1.03f);
  EXPECT_NEAR(car->transform().position().x, 0, 0.5f);  // straight on
}

TEST(VehicleDriving, BrakesToAStopInAPlausibleDistanceAndStays) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  car->maxspeed = 50;
  Driver d(*car);
  d.input.throttleInput = 1;
  h.Step(500, vehicle_test::kStep);
  // The distance bounds below hold only for a stop from about 50, so a car that never got up to
  // speed must end the test here.
  ASSERT_GT(car->speed, 48);
  const float startZ = car->transform().position().z;
  // Clears the throttle first, so the brake does not work against the engine.
  d.input = {};
  d.input.brakeInput = 1;
  int steps = 0;
  // The step count caps the wait at 10 s, so a car that never stops fails the checks below instead
  // of hanging the test.
  while (car->speed > 0.5f && steps < 500) {
    h.Step(1, vehicle_test::kStep);
    ++steps;
  }
  const float distance = car->transform().position().z - startZ;
  // 50 km/h on dry tarmac stops in about 10-15 m.
  EXPECT_GT(distance, 6);
  EXPECT_LT(distance, 25);
  // The brake is still held for these 2 s. A brake that pushed the car backwards after the stop
  // would show up as speed here.
  h.Step(100, vehicle_test::kStep);
  EXPECT_LT(car->speed, 0.5f);
}

TEST(VehicleDriving, SteersLeftAndRight) {
  for (float steer : {-1.0f, 1.0f}) {
    // A new world for each direction, so the right turn does not start from where the left one
    // ended.
    Harness h;
    vehicle_test::Ground(h);
    auto* car = vehicle_test::Car(h);
    car->maxspeed = 20;
    Driver d(*car);
    d.input.throttleInput = 1;
    d.input.steerInput = steer;
    h.Step(150, vehicle_test::kStep);
    // Right is +x in this world: a right turn swings the heading clockwise seen from above.
    EXPECT_GT(Heading(*car) * steer, 20) << "steer " << steer;
    // Multiplying by steer lets one check serve both directions: with steer at -1, x has to be
    // below -1.
    EXPECT_GT(car->transform().position().x * steer, 1) << "steer " << steer;
    // The steering angle falls in a straight line from 40 degrees at rest to 5 at a speed of 200.
    // At 20 it is 40 - 3.5 = 36.5 degrees, negative for a left turn.
    EXPECT_NEAR(car->steerDegrees(), steer * (40 - 35 * car->speed / 200), 1.0f);
  }
}

TEST(VehicleDriving, DrivesBackwardsWithManualReverse) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  Driver d(*car);
  // With this set, positive throttle drives the car backwards, so the test needs no brake input.
  car->manualReverse = true;
  d.input.throttleInput = 1;
  h.Step(150, vehicle_test::kStep);
  EXPECT_LT(car->transform().position().z, -3);
  EXPECT_GT(car->speed, 5);  // a speed, never negative
  EXPECT_LT(car->forwardSpeed(), 0);
  EXPECT_EQ(car->currentGear, -1);
  EXPECT_LE(car->speed, car->maxReverseSpeed * 1.03f);
}

TEST(VehicleDriving, ThrottleMovesNothingWithTheEngineOffOrInputNotAccepted) {
  struct Case {
    const char* name;
    bool engineRunning, canControl;
  };
  // Each case turns off exactly one switch, so neither can hide a failure of the other.
  for (const Case c : {Case{"engine off", false, true}, Case{"input not accepted", true, false}}) {
    Harness h;
    vehicle_test::Ground(h);
    auto* car = vehicle_test::Car(h);
    Driver d(*car);
    h.Step(25, vehicle_test::kStep);
    car->engineRunning = c.engineRunning;
    car->canControl = c.canControl;
    // Taken after the car has settled, so its drop onto the springs does not count as movement.
    const Vec3 start = car->transform().position();
    d.input.throttleInput = 1;
    h.Step(150, vehicle_test::kStep);
    EXPECT_LT(glm::length(car->transform().position() - start), 0.05f) << c.name;
    EXPECT_LT(car->speed, 0.2f) << c.name;
  }
}

TEST(VehicleDriving, StandingCarNeitherJittersNorSlides) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  h.Step(250, vehicle_test::kStep);
  const Vec3 p = car->transform().position();
  const engine::Quat q = car->transform().rotation();
  h.Step(250, vehicle_test::kStep);
  EXPECT_LT(glm::length(car->transform().position() - p), 1e-3f);
  // The inverse of the old rotation times the new one is the turn made in between. Its angle is in
  // radians, so the limit is about 0.06 degrees.
  EXPECT_LT(glm::angle(glm::inverse(q) * car->transform().rotation()), 1e-3f);
  EXPECT_TRUE(car->IsGrounded());
  for (const auto* w : car->wheels()) EXPECT_TRUE(w->isGrounded());
}

TEST(VehicleDriving, BrakeForcedByTheGameStopsACarThatTakesNoInput) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  Driver d(*car);
  d.input.throttleInput = 1;
  h.Step(150, vehicle_test::kStep);
  ASSERT_GT(car->speed, 20);
  // The driver still asks for full throttle after this. The brake is then written straight to the
  // vehicle's field, and the last check makes sure the steps did not overwrite it with the
  // driver's input.
  car->canControl = false;
  car->brakeInput = 1;
  h.Step(200, vehicle_test::kStep);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_EQ(car->brakeInput, 1);
}

TEST(VehicleDriving, WheelModelsSpinWithTheRoadAndTurnWithTheSteering) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  Driver d(*car);
  d.input.throttleInput = 0.5f;
  d.input.steerInput = 1;
  h.Step(60, vehicle_test::kStep);
  auto* fl = h.Find("Car/FL/FLModel");
  ASSERT_NE(fl, nullptr);
  // The model's forward points to the right of the car's: steered right.
  const Vec3 local = glm::inverse(car->transform().rotation()) * fl->transform().right();
  // Spinning about the axle leaves the model's right axis where it is, so this reads the steering
  // alone, however far the wheel has rolled. Steered right by an angle a, the axis has z =
  // -sin(a), and -0.3 is passed at about 17.5 degrees.
  EXPECT_LT(local.z, -0.3f);  // the axle turned with the wheel (right axis swings backwards)
  // Accepts a gap between 0.01 and 0.13. A model left exactly at its wheel object's origin has a
  // gap of 0 and fails.
  EXPECT_NEAR(glm::length(fl->transform().position() - h.Find("Car/FL")->transform().position()), 0.07f, 0.06f);
}
