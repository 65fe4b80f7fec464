// The parking sensors: the gaps they measure against a wall at known distances, the bars and beeps they give for
// a gap, their silence while driving on, and the cap they put on a hard level's stars.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "game/parking/ParkingScore.h"
#include "game/parking/ParkingSensors.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::ParkingSensors;

namespace {

class Sensors : public GameplayFixture {
 protected:
  ParkingSensors& Make() {
    auto* o = h.Create("Sensors");
    o->SetActive(false);
    auto* sensors = o->AddComponent<ParkingSensors>();
    o->SetActive(true);
    return *sensors;
  }
  // A wall across the car's path `gap` metres from its front (or rear) bumper. The fixture's car is 4.2 m long,
  // stands at x = 10 and faces +x.
  engine::SceneObject* Wall(float gap, bool front) {
    auto* wall = h.Create("Wall");
    const float bumper = 10 + (front ? 2.1f : -2.1f);
    wall->transform().SetPosition({bumper + (front ? gap + 0.25f : -gap - 0.25f), 0.6f, 5});
    wall->AddComponent<engine::BoxCollider>()->size = engine::Vec3{0.5f, 2, 6};
    return wall;
  }
};

}  // namespace

TEST_F(Sensors, MeasureTheGapToAWallAheadAndBehind) {
  parkwell::GameManager& g = Start(0);
  h.Step(3);
  g.selectedVehicleRigidbody->constraints = engine::kFreezeAll;
  ParkingSensors& sensors = Make();
  for (bool front : {true, false}) {
    for (float gap : {0.2f, 0.5f, 1.0f, 1.4f, 2.5f}) {
      engine::SceneObject* wall = Wall(gap, front);
      h.Step(2);
      const float measured = front ? sensors.frontGap() : sensors.rearGap();
      const float other = front ? sensors.rearGap() : sensors.frontGap();
      EXPECT_NEAR(measured, std::min(gap, sensors.range), 0.03f) << (front ? "front " : "rear ") << gap;
      EXPECT_FLOAT_EQ(other, sensors.range) << "the other bumper sees nothing";
      h.world().Destroy(wall);
      h.Step();
    }
  }
  EXPECT_TRUE(g.parkingAidsUsed);
}

TEST_F(Sensors, AreQuietWhileTheCarDrivesOnOrWhenSwitchedOff) {
  parkwell::GameManager& g = Start(0);
  h.Step(3);
  g.selectedVehicleRigidbody->constraints = engine::kFreezeAll;
  Wall(0.5f, true);
  ParkingSensors& sensors = Make();
  g.selectedVehicleController->SetEnabled(false);  // holds the reading set here
  g.selectedVehicleController->speed = 40;
  h.Step(2);
  EXPECT_FLOAT_EQ(sensors.frontGap(), sensors.range);
  EXPECT_FALSE(g.parkingAidsUsed);

  h.prefs().SetInt("ParkingAids", 0);
  ParkingSensors& off = Make();
  g.selectedVehicleController->speed = 0;
  h.Step(2);
  EXPECT_FLOAT_EQ(off.frontGap(), 0) << "switched off: nothing measured";
  EXPECT_FALSE(parkwell::ParkingAidsOn(h.prefs()));
}

TEST(ParkingSensorsDisplay, BarsAndBeepsFollowTheGap) {
  struct Case {
    float gap;
    int lit;
    float interval;  // 0 steady, < 0 silent
  };
  for (const Case c : {Case{2.0f, 0, -1}, Case{1.5f, 0, -1}, Case{1.45f, 1, 0.58f}, Case{0.9f, 2, 0.34f},
                       Case{0.35f, 2, 0.10f}, Case{0.3f, 3, 0}, Case{0.0f, 3, 0}}) {
    EXPECT_EQ(ParkingSensors::LitSegments(c.gap, 1.5f, 0.3f, 3), c.lit) << c.gap;
    EXPECT_NEAR(ParkingSensors::BeepInterval(c.gap, 1.5f, 0.3f), c.interval, 0.01f) << c.gap;
  }
  // The beeps quicken as the gap closes.
  float last = 1;
  for (float gap = 1.49f; gap > 0.31f; gap -= 0.05f) {
    const float interval = ParkingSensors::BeepInterval(gap, 1.5f, 0.3f);
    EXPECT_LT(interval, last) << gap;
    last = interval;
  }
}

TEST(ParkingSensorsScore, HelpInHardParkingCapsTheLevelAtTwoStars) {
  parkwell::ParkingRun run;
  run.measured = true;
  run.aidsCapped = true;
  const parkwell::ParkingGrade grade = parkwell::Grade(run);
  EXPECT_EQ(grade.stars, 2);
  EXPECT_EQ(grade.verdict, "Lost a star: two at most with parking aids");
  run.pose.angle = 30;  // already one star: the cap takes nothing more
  EXPECT_EQ(parkwell::Grade(run).stars, 1);
}
