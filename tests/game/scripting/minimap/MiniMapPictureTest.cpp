// The mini-map and a drift score in a real window, as a picture: the car sliding along the open world's main
// street, its arrow on the map's main street and the challenge entrances at the streets' south ends. The shot goes
// to build-render-shots/ (kept out of the repository); the one that has been looked at is docs/gameplay/minimap.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "support/PictureWorld.h"

TEST(MiniMapPicture, TheMapAndADriftScoreInTheFreeDrive) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  parkwell::GameManager* gm = game_tests::StartShippedLevel(h, 3);
  ASSERT_NE(gm, nullptr);
  game_tests::PlaceVehicle(h, *gm, {-50, 0.05f, -2.5f}, 60, 1.0);
  game_tests::Slide(h, *gm, 45, {9, 0, 0});
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "minimap.png").string(), &picture.error))
      << picture.error;
}
