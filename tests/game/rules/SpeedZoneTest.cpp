// The speed on the heads-up display in the open world: shown on the stretch before a speed camera, with the
// car's reading, and gone again once the car is out of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "support/Harness.h"

namespace {

engine::SceneObject* SpeedPanel(testing_support::Harness& h) {
  engine::SceneObject* canvas = h.world().Find("GameplayCanvas");
  engine::Transform* t = canvas ? canvas->transform().Find("InGame/Speed") : nullptr;
  return t ? &t->sceneObject() : nullptr;
}

TEST(ShippedSpeedZone, TheSpeedShowsBeforeASpeedCameraAndGoesAfterIt) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  parkwell::GameManager* gm = game_tests::StartShippedLevel(h, 3);
  ASSERT_TRUE(gm && gm->speedText);
  engine::SceneObject* panel = SpeedPanel(h);
  ASSERT_NE(panel, nullptr);

  // West of the main street's west junction: no camera near.
  game_tests::PlaceVehicle(h, *gm, {-90, 0, -2.5f}, 90, 1.0);
  EXPECT_FALSE(panel->activeSelf());

  // On the eastbound lane 15 m short of the west camera, going at about 54 km/h.
  game_tests::PlaceVehicle(h, *gm, {-43, 0, -2.5f}, 90, 1.0);
  game_tests::Slide(h, *gm, 12, {15, 0, 0});
  EXPECT_TRUE(panel->activeSelf()) << "the camera asks for 60: the driver sees the reading";
  const int shown = std::stoi(gm->speedText->text);
  EXPECT_NEAR(shown, 54, 6);

  // Well past the camera's stretch.
  game_tests::PlaceVehicle(h, *gm, {20, 0, 67.5f}, 90, 1.0);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
