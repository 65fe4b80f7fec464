// The trailer's aid: how a trailer moves as the car backs up, the angle past which it jack-knifes, and the warning
// that comes before it in the shipped pickup's cargo level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/TrailerAid.h"
#include "game/vehicle/VehicleMisc.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"

using parkwell::TrailerAid;
using parkwell::TrailerGeometry;

namespace {

float BackedAngle(const TrailerGeometry& g, float startDegrees, float steer, float metres) {
  TrailerAid::Pose p;
  p.trailerHeading = glm::radians(-startDegrees);
  for (float s = 0; s < metres; s += 0.01f) p = TrailerAid::Back(g, p, steer, 0.01f);
  return TrailerAid::HitchAngle(p);
}

}  // namespace

TEST(TrailerAid, BackingUpSwingsATrailerOutAndOnlyBelowTheLimitCanTheWheelStraightenIt) {
  const TrailerGeometry g;  // a pickup-sized car and trailer
  EXPECT_NEAR(BackedAngle(g, 0, 0, 3), 0, 1e-3f) << "straight stays straight";
  EXPECT_GT(BackedAngle(g, 5, 0, 3), 10) << "backing up, a trailer at an angle swings further out";
  EXPECT_LT(BackedAngle(g, -5, 0, 3), -10);
  // Driving forward pulls it straight (the same step with a negative length).
  TrailerAid::Pose p;
  p.trailerHeading = glm::radians(-20.0f);
  for (int i = 0; i < 500; ++i) p = TrailerAid::Back(g, p, 0, -0.01f);
  EXPECT_LT(std::fabs(TrailerAid::HitchAngle(p)), 5);

  const float limit = TrailerAid::JackKnifeAngle(g);
  EXPECT_GT(limit, 25);
  EXPECT_LT(limit, 80);
  // Below the limit the helpful lock (the tail after the trailer: right for a trailer swung right) closes the
  // angle; beyond it nothing does.
  EXPECT_LT(BackedAngle(g, limit - 5, g.maxSteer, 0.5f), limit - 5);
  EXPECT_GT(BackedAngle(g, limit + 5, -g.maxSteer, 0.5f), limit + 5);
  EXPECT_GT(BackedAngle(g, limit + 5, g.maxSteer, 0.5f), limit + 5);
  // A longer drawbar is more forgiving.
  TrailerGeometry longer = g;
  longer.drawbar *= 2;
  EXPECT_GT(TrailerAid::JackKnifeAngle(longer), limit);
}

// The pickup backs its trailer at full lock in the shipped cargo level: the warning shows before the hitch angle
// reaches the limit.
TEST(TrailerAid, WarnsBeforeTheShippedTrailerJackKnifes) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 2, 1, 3));  // the pickup
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->selectedVehicleMisc->trailerObject->SetActive(true);  // hitched as the cargo pick-up does it
  h.StepSeconds(0.5);
  auto* aid = h.world().FindObjectsOfType<TrailerAid>().front();
  ASSERT_NE(aid, nullptr);
  gm->OnReverseButton();
  h.PressKey(engine::Key::Right);
  float warnedAt = -1, widest = 0;
  for (int frame = 0; frame < 60 * 15 && widest < aid->limit() + 5; ++frame) {
    if (gm->selectedVehicleController->speed > 5) h.ReleaseKey(engine::Key::Up);
    else h.PressKey(engine::Key::Up);
    h.Step();
    widest = std::max(widest, std::fabs(aid->hitchAngle()));
    if (aid->warned() && warnedAt < 0) warnedAt = std::fabs(aid->hitchAngle());
  }
  h.ReleaseKey(engine::Key::Up);
  h.ReleaseKey(engine::Key::Right);
  ASSERT_GE(warnedAt, 0) << "never warned; widest angle " << widest << ", limit " << aid->limit();
  EXPECT_LT(warnedAt, aid->limit()) << "the warning came too late";
  EXPECT_GT(widest, warnedAt) << "the trailer kept swinging after the warning";
}
