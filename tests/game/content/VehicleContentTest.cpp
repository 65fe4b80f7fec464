// The shipped vehicles drive as a parking game needs: off the line, to a stop, backwards and round a tight turn,
// upright all the way; the pickup's trailer stays on its tow ball.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/Vehicle.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;
using engine::VehicleController;
using testing_support::Harness;

// Seconds per simulation step, so 50 steps make one second; the loop counts below are chosen from
// this.
constexpr float kStep = 0.02f;

// Each vehicle's expected character: how fast full throttle gets it in four seconds, and its turning circle.
struct VehicleCase {
  const char* path;
  float minSpeed, maxSpeed;      // km/h after 4 s of full throttle
  float minRadius, maxRadius;    // metres, full lock at walking pace
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const VehicleCase& c, std::ostream* out) { *out << c.path; }

class ShippedVehicle : public ::testing::TestWithParam<VehicleCase> {
 protected:
  // A constructor cannot use ASSERT macros, so a vehicle that fails to load leaves `car` null and
  // each test checks that first.
  ShippedVehicle() {
    h.UseAssets(testing_support::AssetsDir());
    auto* ground = h.Create("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0, the height the
    // vehicle spawns at.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    root = engine::Instantiate(h.world(), GetParam().path, Vec3(0, 0, 0), engine::Quat(1, 0, 0, 0));
    if (!root) return;
    car = root->GetComponent<VehicleController>();
    // A carried trailer waits outside the vehicle, so the vehicle is judged on its own wheels (see PickupTrailer).
    if (auto* misc = root->GetComponent<parkwell::VehicleMisc>(); misc && misc->trailerObject) {
      // The true argument keeps the trailer's world pose while it is detached. This happens before
      // the first step, so the vehicle has not yet run with the trailer below it.
      misc->trailerObject->transform().SetParent(nullptr, true);
    }
    auto& package = engine::VehiclePackage::Of(h.world());
    package.SetPlayerVehicle(car);
    package.SetPlayerInputSource([this] { return input; });
  }

  // Rounds rather than truncates, because a quotient such as 1.5 / 0.02 may land just under 75 in
  // floating point and lose a step.
  void Drive(float seconds) { h.Step(static_cast<int>(std::lround(seconds / kStep)), kStep); }
  Vec3 Position() const { return root->transform().position(); }
  // The cosine of the body's tilt from vertical: 1 is level, 0.99 is about 8 degrees and 0.97
  // about 14.
  float Up() const { return root->transform().up().y; }

  Harness h;
  engine::SceneObject* root = nullptr;
  VehicleController* car = nullptr;
  engine::VehicleInput input;
};

TEST_P(ShippedVehicle, SettlesOnFourWheelsAndStandsStill) {
  ASSERT_NE(car, nullptr) << GetParam().path;
  EXPECT_EQ(root->tag(), "Player");
  Drive(1.5f);
  ASSERT_EQ(car->wheels().size(), 4u) << "only the vehicle's own wheels carry it";
  // Runs after the settling time, since the wheels need steps to find the ground.
  for (const auto* w : car->wheels()) EXPECT_TRUE(w->isGrounded());
  const Vec3 p = Position();
  EXPECT_NEAR(p.y, 0, 0.15f) << "the suspension holds the body near its spawn height";
  EXPECT_LT(std::hypot(p.x, p.z), 0.05f) << "no creeping at rest";
  EXPECT_GT(Up(), 0.999f);
}

TEST_P(ShippedVehicle, AcceleratesBrakesAndReverses) {
  ASSERT_NE(car, nullptr);
  const VehicleCase& c = GetParam();
  Drive(0.5f);
  input.throttleInput = 1;
  float lowestUp = 1;
  // 200 steps of 0.02 s are the four seconds the speed limits are given for. Stepping singly lets
  // lowestUp catch a brief pitch that the end pose would hide.
  for (int i = 0; i < 200; ++i) {
    Drive(kStep);
    lowestUp = std::min(lowestUp, Up());
  }
  const Vec3 afterThrottle = Position();
  EXPECT_GT(afterThrottle.z, 8) << "moves forward (+Z)";
  EXPECT_LT(std::abs(afterThrottle.x), 0.5f) << "runs straight";
  EXPECT_GT(car->speed, c.minSpeed);
  EXPECT_LT(car->speed, c.maxSpeed);

  input.throttleInput = 0;
  input.brakeInput = 1;
  Drive(4);
  EXPECT_LT(car->speed, 0.5f);
  // Measured along Z alone, which is enough because the run was just shown to be straight.
  const float stopping = Position().z - afterThrottle.z;
  EXPECT_LT(stopping, 30) << "brakes bite";
  EXPECT_GT(Up(), 0.99f);

  input.brakeInput = 0;
  // Set once the car has stopped and the brake is released; after this, positive throttle is
  // expected to drive it backwards.
  car->manualReverse = true;
  const float stoppedAt = Position().z;
  input.throttleInput = 0.6f;
  for (int i = 0; i < 150; ++i) {
    Drive(kStep);
    lowestUp = std::min(lowestUp, Up());
  }
  // forwardSpeed() carries the direction as its sign, so backing up reads negative.
  EXPECT_LT(car->forwardSpeed(), -1);
  EXPECT_LT(Position().z, stoppedAt - 2) << "backs up";
  EXPECT_LE(car->speed, car->maxReverseSpeed + 1);
  EXPECT_GT(lowestUp, 0.97f) << "no pitching or rolling worth the name";
}

TEST_P(ShippedVehicle, TurnsATightCircleAtParkingSpeed) {
  ASSERT_NE(car, nullptr);
  const VehicleCase& c = GetParam();
  // Lowers the car's speed limit so the circle is measured at a crawl, where the steering lock
  // rather than sliding should decide the radius.
  car->maxspeed = 12;
  input.throttleInput = 0.5f;
  input.steerInput = 1;
  Drive(3);  // onto the circle
  // The extremes start here, after the entry onto the circle; including the first metres would
  // stretch the box and overstate the radius.
  Vec3 minP = Position(), maxP = Position();
  float lowestUp = 1;
  for (int i = 0; i < 600; ++i) {
    Drive(kStep);
    const Vec3 p = Position();
    minP = glm::min(minP, p);
    maxP = glm::max(maxP, p);
    lowestUp = std::min(lowestUp, Up());
  }
  // Width plus depth of the path's bounding box is two diameters, so a quarter of the sum is the
  // radius: 12 m by 11 m gives 5.75 m. It holds only if the car has gone far enough round to reach
  // all four sides.
  const float radius = 0.25f * ((maxP.x - minP.x) + (maxP.z - minP.z));
  EXPECT_GT(radius, c.minRadius);
  EXPECT_LT(radius, c.maxRadius);
  EXPECT_GT(lowestUp, 0.97f);
}

TEST_P(ShippedVehicle, CutSceneCamerasWaitHiddenAndTheOrbitGoesRound) {
  ASSERT_NE(car, nullptr);
  auto* misc = root->GetComponent<parkwell::VehicleMisc>();
  ASSERT_NE(misc, nullptr);
  // Takes addresses so that the list holds the component's own references without copying them.
  for (const auto* cam : {&misc->cutSceneCameraObj, &misc->cutSceneTopDownForwardCameraObj,
                          &misc->cutSceneTopDownReverseCameraObj}) {
    ASSERT_TRUE(*cam);
    EXPECT_FALSE((*cam)->activeSelf());
    // The cameras sit under an inactive object, so the search has to include inactive ones.
    EXPECT_FALSE((*cam)->GetComponentsInChildren<engine::Camera>(true).empty());
  }
  const Vec3 top = misc->cutSceneTopDownForwardCameraObj->transform().forward();
  EXPECT_LT(top.y, -0.99f) << "the top-down cameras look straight down";
  engine::SceneObject& orbit = *misc->cutSceneCameraObj;
  orbit.SetActive(true);
  Drive(0.1f);
  // Taken relative to the vehicle, so any movement of the body does not count as orbiting.
  const Vec3 start = orbit.transform().GetChild(0)->position() - Position();
  Drive(3);
  const Vec3 later = orbit.transform().GetChild(0)->position() - Position();
  // Both offsets are flattened to the ground plane, which leaves only the turn about the vertical.
  // acos gives an unsigned angle, so the direction of the orbit is not checked.
  const float turned = glm::degrees(std::acos(glm::dot(glm::normalize(Vec3(start.x, 0, start.z)),
                                                       glm::normalize(Vec3(later.x, 0, later.z)))));
  EXPECT_NEAR(turned, 90, 10) << "a quarter turn every three seconds";
}

// The numbers are minimum and maximum speed, then minimum and maximum radius. Test names allow no
// slash, so substr(9) cuts "Vehicles/" and leaves "Vehicle_1".
INSTANTIATE_TEST_SUITE_P(Content, ShippedVehicle,
                         ::testing::Values(VehicleCase{"Vehicles/Vehicle_1", 35, 95, 3.5f, 7},
                                           VehicleCase{"Vehicles/Vehicle_2", 35, 105, 4, 8},
                                           VehicleCase{"Vehicles/Vehicle_3", 30, 100, 4, 8.5f},
                                           VehicleCase{"Vehicles/Vehicle_4", 25, 95, 4.5f, 9.5f}),
                         [](const auto& info) { return std::string(info.param.path).substr(9); });

}  // namespace

namespace {

// Unlike ShippedVehicle, this fixture leaves the trailer attached under the pickup, so each test
// decides when to detach it.
class PickupTrailer : public ::testing::Test {
 protected:
  PickupTrailer() {
    h.UseAssets(testing_support::AssetsDir());
    auto* ground = h.Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    root = engine::Instantiate(h.world(), "Vehicles/Vehicle_4", Vec3(0, 0, 0), engine::Quat(1, 0, 0, 0));
    car = root->GetComponent<VehicleController>();
    misc = root->GetComponent<parkwell::VehicleMisc>();
    auto& package = engine::VehiclePackage::Of(h.world());
    package.SetPlayerVehicle(car);
    package.SetPlayerInputSource([this] { return input; });
  }

  Harness h;
  engine::SceneObject* root = nullptr;
  VehicleController* car = nullptr;
  parkwell::VehicleMisc* misc = nullptr;
  engine::VehicleInput input;
};

// The vehicle takes every WheelCollider below it, the hidden trailer's included, and so stands on six wheels.
// Fixing it belongs to the vehicle package (skip wheels whose nearest body is not the vehicle's).
TEST_F(PickupTrailer, TheTrailersWheelsAreNotThePickups) {
  h.Step(2, kStep);
  EXPECT_EQ(car->wheels().size(), 4u);
}

TEST_F(PickupTrailer, IsHiddenAtFirstAndTowsThroughATurnWhenShown) {
  ASSERT_TRUE(misc && misc->trailerObject);
  engine::SceneObject& trailerObject = *misc->trailerObject;
  EXPECT_FALSE(trailerObject.activeSelf());
  ASSERT_TRUE(misc->trailerBrakeLensFlare_1 && misc->trailerBrakeLensFlare_2);
  auto* trailer = trailerObject.GetComponent<engine::Trailer>();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->vehicle.get(), car);
  // Taken out from under the pickup so the pickup builds on its own four wheels (see the disabled test).
  trailerObject.transform().SetParent(nullptr, true);
  h.Step(5, kStep);
  ASSERT_EQ(car->wheels().size(), 4u);
  // Shown only after the pickup has its four wheels, and given a few steps to hitch before any
  // throttle pulls on it.
  trailerObject.SetActive(true);
  h.Step(5, kStep);
  ASSERT_TRUE(trailer->hitched());
  input.throttleInput = 0.6f;
  float worstGap = 0, lowestUp = 1;
  // Fifteen seconds in all: about five straight to gather speed, then ten with steady steering to
  // load the hitch sideways.
  for (int i = 0; i < 750; ++i) {
    input.steerInput = i > 250 ? 0.6f : 0.0f;
    h.Step(1, kStep);
    // The two points are the same spot on the tow ball seen from each body. Keeping the worst gap
    // over every step catches a momentary separation that has closed again by the end.
    worstGap = std::max(worstGap, glm::length(trailer->VehicleHitchWorld() - trailer->TrailerHitchWorld()));
    lowestUp = std::min(lowestUp, trailerObject.transform().up().y);
  }
  EXPECT_TRUE(trailer->hitched());
  EXPECT_LT(worstGap, 0.06f);
  EXPECT_GT(lowestUp, 0.95f);
  EXPECT_GT(car->speed, 10);
  // The pickup spawned at the origin, so this is its straight-line distance from the start and
  // shows that it really towed the trailer somewhere.
  EXPECT_GT(glm::length(car->transform().position()), 30);
}

}  // namespace
