// A patrol car waits behind a vehicle or a pedestrian in its way (not for scenery it passes), at the stop line of
// a light that is not green and for a while at a stop sign's line, and drives on once the way is clear, the light
// turns green or it has stood its time.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/rules/npc/TrafficCarDriver.h"
#include "game/rules/npc/Walkers.h"
#include "game/rules/RoadSigns.h"
#include "game/rules/TrafficLights.h"
#include "game/vehicle/CameraBehaviours.h"
#include "support/Harness.h"

using engine::Vec3;

namespace {

class TrafficCar : public ::testing::Test {
 protected:
  // A car at the origin patrolling straight up +z at 8 m/s, 4.4 m long.
  void SetUp() override {
    car = h.Create("Car");
    auto* body = car->AddComponent<engine::RigidBody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* shape = h.Create("Body", car)->AddComponent<engine::BoxCollider>();
    shape->size = Vec3(1.8f, 1.4f, 4.4f);
    shape->center = Vec3(0, 0.7f, 0);
    driver = car->AddComponent<parkwell::TrafficCarDriver>();
    driver->frontOffset = 2.2f;
    auto* patrol = car->AddComponent<parkwell::NPCWaypointFollow>();
    auto* end = h.Create("End");
    end->transform().SetPosition({0, 0, 200});
    patrol->wayPoints = {&end->transform()};
    patrol->speed = 8;
    driver->patrol = patrol;  // added after the driver, so set by hand
  }
  float CarZ() { return car->transform().position().z; }
  // A rule's volume: the lane's last 8 m before its line at z = 20.
  engine::SceneObject* Volume(const char* name) {
    auto* o = h.Create(name);
    o->transform().SetPosition({0, 0, 20});
    auto* volume = o->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vec3(4.8f, 3, 8);
    volume->center = Vec3(0, 1.5f, -4);
    return o;
  }

  testing_support::Harness h;
  engine::SceneObject* car = nullptr;
  parkwell::TrafficCarDriver* driver = nullptr;
};

TEST_F(TrafficCar, WaitsBehindVehiclesAndPedestriansButNotScenery) {
  struct Case {
    const char* name;
    bool body, pedestrian, waits;
  };
  for (const Case& c : {Case{"a vehicle", true, false, true}, Case{"a pedestrian", false, true, true},
                        Case{"a bollard", false, false, false}}) {
    SCOPED_TRACE(c.name);
    car->transform().SetPosition({0, 0, 0});
    auto* thing = h.Create("Thing");
    thing->transform().SetPosition({0, 1, 14});  // its near side 13 m up the lane
    thing->AddComponent<engine::BoxCollider>()->size = Vec3(2, 2, 2);
    if (c.body) thing->AddComponent<engine::RigidBody>()->useGravity = false;
    if (c.pedestrian) thing->AddComponent<parkwell::NPCBehaviour>();
    h.StepSeconds(3);
    if (c.waits) {
      EXPECT_TRUE(driver->holding());
      EXPECT_NEAR(CarZ() + driver->frontOffset, 13 - driver->lookAhead, 0.3f) << "stops its look-ahead short of it";
      h.world().Destroy(thing);
      h.StepSeconds(1);
      EXPECT_FALSE(driver->holding());
      EXPECT_GT(CarZ(), 10) << "drives on once it has gone";
    } else {
      EXPECT_FALSE(driver->holding());
      EXPECT_GT(CarZ(), 20);
      h.world().Destroy(thing);
      h.Step();
    }
  }
}

TEST_F(TrafficCar, StopsAtTheLineWhileTheLightIsNotGreenAndGoesOnGreen) {
  // The crossing volume is the lane's last 8 m before the stop line at z = 20; the cycle starts red with the
  // light's first frame: red to 3 s, yellow to 6 s, then green.
  auto* crossing = Volume("Crossing");
  auto* light = crossing->AddComponent<parkwell::TrafficLights>();
  light->redLight = h.Create("Red", crossing);
  light->yellowLight = h.Create("Yellow", crossing);
  light->greenLight = h.Create("Green", crossing);
  light->trafficLightCamera = h.Create("CloseUp", crossing);
  const double start = h.time().time;
  h.StepSeconds(2.9);
  EXPECT_TRUE(driver->holding()) << "on red";
  const float front = CarZ() + driver->frontOffset;
  EXPECT_TRUE(front >= 20 - driver->stopLineGap - 0.2f && front < 20) << front;
  h.StepSeconds(start + 5.5 - h.time().time);
  EXPECT_TRUE(light->yellowLight->activeSelf());
  EXPECT_TRUE(driver->holding()) << "and on yellow";
  EXPECT_NEAR(CarZ() + driver->frontOffset, front, 0.01f);
  h.StepSeconds(start + 7.5 - h.time().time);
  EXPECT_TRUE(light->greenLight->activeSelf());
  EXPECT_FALSE(driver->holding());
  EXPECT_GT(CarZ(), 22) << "over the line on green";
}

TEST_F(TrafficCar, StandsItsTimeAtAStopSignThenGoesOnAndStandsAgainNextTime) {
  Volume("Stop")->AddComponent<parkwell::StopSignBehaviour>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    car->transform().SetPosition({0, 0, 0});
    for (int i = 0; i < 300 && !driver->holding(); ++i) h.Step();
    ASSERT_TRUE(driver->holding());
    EXPECT_NEAR(CarZ() + driver->frontOffset, 20 - driver->stopLineGap, 0.2f);
    h.StepSeconds(driver->stopSeconds - 0.3);
    EXPECT_TRUE(driver->holding()) << "still standing";
    h.StepSeconds(1);
    EXPECT_FALSE(driver->holding());
    EXPECT_GT(CarZ() + driver->frontOffset, 20) << "over the line";
    h.StepSeconds(1);  // clear of the volume before the next pass
  }
}

// At a give-way line it waits while a vehicle is on the crossing road ahead (the junction's centre is 8 m past
// the line and a lane to the left), not for one on a road further off; and in a brake zone it slows to the zone's
// speed.
TEST_F(TrafficCar, GivesWayAtAYieldLineToTrafficOnTheCrossingRoad) {
  Volume("Yield")->AddComponent<parkwell::YieldSignBehaviour>();
  auto* other = h.Create("Crossing");
  other->AddComponent<engine::BoxCollider>()->size = Vec3(4.4f, 1.4f, 1.8f);
  auto* body = other->AddComponent<engine::RigidBody>();
  body->isKinematic = true;
  body->useGravity = false;
  other->transform().SetPosition({-12, 0.7f, 28});  // coming along the crossing road, 12 m off the junction
  h.StepSeconds(4);
  EXPECT_TRUE(driver->holding());
  EXPECT_NEAR(CarZ() + driver->frontOffset, 20 - driver->stopLineGap, 0.4f) << "at its line";

  other->transform().SetPosition({-12, 0.7f, 60});  // gone on down another street
  h.StepSeconds(1);
  EXPECT_FALSE(driver->holding());
  EXPECT_GT(CarZ(), 20) << "over the line once the road is clear";
}

TEST_F(TrafficCar, DrivesNoFasterThanABrakeZoneAsks) {
  auto* zone = h.Create("BrakeZone");
  zone->transform().SetPosition({0, 0, 30});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(5, 3, 40);
  zone->AddComponent<parkwell::AIBrakeZone>()->targetSpeed = 18;  // km/h
  auto* patrol = car->GetComponent<parkwell::NPCWaypointFollow>();
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(patrol->speed, 8) << "its own speed before the zone";
  h.StepSeconds(2);
  EXPECT_NEAR(patrol->speed, 5, 1e-3f) << "18 km/h inside";
  const float z = CarZ();
  h.StepSeconds(1);
  EXPECT_NEAR(CarZ() - z, 5, 0.3f);
  h.StepSeconds(10);
  EXPECT_FLOAT_EQ(patrol->speed, 8) << "its own again past the zone";
}

}  // namespace
