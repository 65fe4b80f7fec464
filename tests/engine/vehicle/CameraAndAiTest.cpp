// The follow camera and the waypoint driver.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/VehicleTestSupport.h"

using engine::Vec3;
using testing_support::Harness;

namespace {

// Lives on the car's object rather than on the camera. Its 10 and 4 differ clearly from the 6 and
// 2.2 that the camera uses without it, so a camera that ignored this provider would fail the
// second half of the test.
class FarCamera final : public engine::Behaviour, public engine::ICameraDistanceProvider {
 public:
  float CameraDistance() override { return 10; }
  float CameraHeight() override { return 4; }
};

}  // namespace

TEST(VehicleCamera, SitsBehindAndAboveThePlayerAndLooksAhead) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  engine::VehiclePackage::Of(h.world()).SetPlayerVehicle(car);
  auto* camera = h.CreateWith<engine::VehicleCamera>("Camera");
  h.Step(30, vehicle_test::kStep);
  const Vec3 c = camera->transform().position();
  EXPECT_NEAR(c.z, -6, 0.1f);
  EXPECT_NEAR(c.y, car->transform().position().y + 2.2f, 0.1f);
  EXPECT_GT(camera->transform().forward().z, 0.9f);
  // The vehicle's own setting wins.
  car->sceneObject().AddComponent<FarCamera>();
  // 200 steps of 0.02 s give the camera 4 s to move from 6 behind to 10 behind before the 0.1
  // tolerance applies.
  h.Step(200, vehicle_test::kStep);
  EXPECT_NEAR(camera->transform().position().z, -10, 0.1f);
  EXPECT_NEAR(camera->transform().position().y, car->transform().position().y + 4, 0.1f);
}

TEST(VehicleCamera, StaysInFrontOfAWallBehindTheVehicle) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  auto* wall = h.Create("Wall");
  wall->transform().SetPosition({0, 2, -4});
  // The box is 0.5 deep and centred on z = -4, so it spans -4.25 to -3.75. The camera's usual
  // place at z = -6 would be beyond it.
  wall->AddComponent<engine::BoxCollider>()->size = {20, 4, 0.5f};
  auto* camera = h.CreateWith<engine::VehicleCamera>("Camera");
  // Sets the target directly, without naming a player vehicle in the package as the test above
  // does.
  camera->target = car;
  h.Step(30, vehicle_test::kStep);
  EXPECT_GT(camera->transform().position().z, -3.75f);  // the wall's near face
}

TEST(WaypointDriver, FollowsALoopHoldingItsSpeedsAndSlowsInBrakeZones) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  auto* driver = car->sceneObject().AddComponent<engine::WaypointDriver>();
  // A square with sides of 40 that ends at the origin, where the car starts. The brake zone is
  // centred halfway along the x = 40 side, away from the corners, so slowing for a corner is not
  // mistaken for slowing in the zone.
  driver->waypoints = {{{0, 0, 40}, 40}, {{40, 0, 40}, 40}, {{40, 0, 0}, 40}, {{0, 0, 0}, 40}};
  driver->brakeZones = {{{40, 0, 20}, 8, 12}};
  float fastest = 0, slowestInZone = 1e9f, worstOff = 0;
  int laps = 0, last = 0;
  for (int i = 0; i < 3000; ++i) {
    h.Step(1, vehicle_test::kStep);
    const Vec3 p = car->transform().position();
    fastest = std::max(fastest, car->speed);
    if (std::hypot(p.x - 40, p.z - 20) < 3) slowestInZone = std::min(slowestInZone, car->speed);
    // Distance from the square's outline.
    const float off = std::min({std::abs(p.x), std::abs(p.x - 40), std::abs(p.z), std::abs(p.z - 40)});
    // The first 200 steps (4 s) are left out of the worst case. At (43, 20) the four distances are
    // 43, 3, 20 and 20, so the car counts as 3 off the outline.
    if (i > 200) worstOff = std::max(worstOff, off);
    // A lap is the index wrapping from the last waypoint, 3, to 0. This must run before last is
    // overwritten, or the wrap is never seen.
    if (last == 3 && driver->currentIndex() == 0) ++laps;
    last = driver->currentIndex();
  }
  EXPECT_GE(laps, 2);
  EXPECT_LT(fastest, 40 * 1.05f);
  EXPECT_GT(fastest, 30);
  EXPECT_LT(slowestInZone, 16);
  EXPECT_LT(worstOff, 8);
}

TEST(WaypointDriver, StopsAtTheEndOfAnOpenRoute) {
  Harness h;
  vehicle_test::Ground(h);
  auto* car = vehicle_test::Car(h);
  auto* driver = car->sceneObject().AddComponent<engine::WaypointDriver>();
  driver->loop = false;
  driver->waypoints = {{{0, 0, 30}, 30}};
  h.Step(600, vehicle_test::kStep);
  EXPECT_TRUE(driver->finished());
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_NEAR(car->transform().position().z, 30, 12);
}
