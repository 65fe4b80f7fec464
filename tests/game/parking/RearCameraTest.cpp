// The reversing camera's guide lines: the path they draw for the rear wheels is the path the car then backs along.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/RearCamera.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"

using parkwell::RearCameraView;

namespace {

float DistanceToPath(const engine::Vec3& p, const std::vector<engine::Vec3>& path) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vec3 a = path[i - 1], b = path[i];
    const float t = std::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-9f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + t * (b - a))));
  }
  return best;
}

}  // namespace

TEST(RearCamera, AStraightWheelDrawsAStraightPathAndATurnedOneACircleOfTheTurningRadius) {
  const auto straight = RearCameraView::RearWheelPath(0, 2.5f, -1.2f, 0.8f, 5, 11);
  ASSERT_EQ(straight.size(), 11u);
  EXPECT_NEAR(straight.back().x, 0.8f, 1e-4f);
  EXPECT_NEAR(straight.back().z, -6.2f, 1e-4f);
  // The rear axle's centre turns about a point a wheel base over the steering angle's tangent away.
  const float radius = 2.5f / std::tan(glm::radians(30.0f));
  for (const engine::Vec3& p : RearCameraView::RearWheelPath(30, 2.5f, -1.2f, 0, 5, 21)) {
    EXPECT_NEAR(glm::length(p - engine::Vec3(radius, 0, -1.2f)), radius, 0.01f);
  }
  // A wheel turned right while backing up takes the tail to the right, and left to the left.
  EXPECT_GT(RearCameraView::RearWheelPath(20, 2.5f, -1.2f, 0, 5, 11).back().x, 0.5f);
  EXPECT_LT(RearCameraView::RearWheelPath(-20, 2.5f, -1.2f, 0, 5, 11).back().x, -0.5f);
  // A car rolling back without slip, its yaw rate that of its wheels' angle, goes where they say; with its rear
  // axle's travel turned further to the side than its axis (the tyres slipping), the path leads further that way.
  for (const float steer : {30.0f, -20.0f}) {
    SCOPED_TRACE(steer);
    const float yawRate = -1.5f * std::tan(glm::radians(steer)) / 2.5f;  // backing at 1.5 m/s
    const auto bicycle = RearCameraView::RearWheelPath(steer, 2.5f, -1.2f, 0.8f, 5, 11);
    const auto rolling = RearCameraView::RollingWheelPath({0, 0, -1.5f}, yawRate, -1.2f, 0.8f, 5, 11);
    ASSERT_EQ(rolling.size(), bicycle.size());
    for (std::size_t i = 0; i < rolling.size(); ++i) EXPECT_LT(glm::length(rolling[i] - bicycle[i]), 1e-3f) << i;
  }
  const auto sliding = RearCameraView::RollingWheelPath({-0.1f, 0, -1.5f}, 1.5f * std::tan(glm::radians(20.0f)) / 2.5f,
                                                        -1.2f, 0, 5, 11);
  EXPECT_LT(sliding.back().x, RearCameraView::RearWheelPath(-20, 2.5f, -1.2f, 0, 5, 11).back().x);
  const auto straight_back = RearCameraView::RollingWheelPath({0, 0, -1}, 0, -1.2f, 0.8f, 5, 11);
  EXPECT_NEAR(straight_back.back().z, -6.2f, 1e-4f);
}

// The shipped sedan backs five metres at full lock: its rear axle stays on the path the guides drew at the start.
TEST(RearCamera, TheDrawnPathIsThePathTheCarBacksAlong) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  engine::VehicleController& car = *gm->selectedVehicleController;
  gm->OnReverseButton();
  // Turn the wheel to full lock standing still, then back up gently.
  h.PressKey(engine::Key::Left);
  h.StepSeconds(0.6);
  const engine::Transform& body = gm->selectedVehicle->transform();
  float front = -1e9f, rear = 1e9f;
  for (engine::WheelCollider* w : car.wheels()) {
    const float z = body.InverseTransformPoint(w->transform().position()).z;
    front = std::max(front, z);
    rear = std::min(rear, z);
  }
  auto axle = [&] { return body.TransformPoint({0, 0, rear}); };
  auto hold = [&] {  // a walking pace: gas below 4 km/h, none above
    if (car.speed > 4) h.ReleaseKey(engine::Key::Up);
    else h.PressKey(engine::Key::Up);
    h.Step();
  };
  // Under way at a steady pace first: the guides show the path as the rolling car takes it.
  for (int frame = 0; frame < 60; ++frame) hold();
  auto* view = h.Find("GameplayCanvas/InGame/RearCamera")->GetComponent<RearCameraView>();
  ASSERT_TRUE(view && view->showing());
  std::vector<engine::Vec3> drawn = view->drawnAxlePath();
  ASSERT_GE(drawn.size(), 2u);
  for (engine::Vec3& p : drawn) p.y = 0;
  float travelled = 0, worst = 0;
  engine::Vec3 last = axle();
  const engine::Vec3 f0 = body.forward();
  for (int frame = 0; frame < 60 * 20 && travelled < 5; ++frame) {
    hold();
    engine::Vec3 now = axle();
    travelled += glm::length(now - last);
    last = now;
    now.y = 0;
    worst = std::max(worst, DistanceToPath(now, drawn));
  }
  h.ReleaseKey(engine::Key::Up);
  h.ReleaseKey(engine::Key::Left);
  EXPECT_GE(travelled, 5) << "the car did not back five metres";
  // The car turns on the radius its wheels' angle gives (within 3 %); at full lock its tyres slip a little
  // outwards, which the guides, drawn from the car's motion, take in: over five metres it stays within a few
  // centimetres of them.
  auto flat = [](engine::Vec3 v) { return glm::normalize(engine::Vec3(v.x, 0, v.z)); };
  const float turned = std::acos(std::clamp(glm::dot(flat(f0), flat(body.forward())), -1.0f, 1.0f));
  const float radius = (front - rear) / std::tan(glm::radians(std::fabs(car.steerDegrees())));
  EXPECT_NEAR(travelled / turned, radius, 0.03f * radius) << "turning radius, metres";
  EXPECT_LT(worst, 0.08f) << "metres between the drawn and the driven path";
}
