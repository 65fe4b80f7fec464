// The replays in a real window: the ghost of a best run beside the car, and the replay view with its time bar.
// The shots go to build-render-shots/; the ones looked at are docs/gameplay/ghost.png and replay-view.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/replay/RunArchive.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

namespace {

std::filesystem::path ShotFolder() {
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(ReplayPicture, TheGhostDrivesBesideTheCarAndTheReplayViewShowsItsTimeBar) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  auto& archive = parkwell::RunArchive::Install(h.world(), {}, testing_support::AssetsDir());
  // A best run of easy level 1 that drove a little ahead of where the car starts, one lane to its right.
  parkwell::Replay best;
  best.mode = 0;
  parkwell::NameReplayLevel(best, testing_support::AssetsDir(), 0, 0);
  best.end = parkwell::RunEnd::Won;
  best.stars = 3;
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
  const engine::Transform& car = parkwell::GameManager::Instance()->selectedVehicle->transform();
  for (int i = 0; i < 200; ++i) {
    best.carPoses.push_back({car.position() + car.right() * 2.8f + car.forward() * (1.5f + 0.05f * i), car.rotation()});
  }
  ASSERT_EQ(archive.Keep(best), "");
  parkwell::GameManager::Instance()->OnLevelRestartButton();
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.StepSeconds(0.8);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (ShotFolder() / "replay-ghost.png").string(), &picture.error))
      << picture.error;

  // The run fails; its panel offers the replay, which plays back from the start.
  h.PressKey(engine::Key::E);  // the engine
  h.Step(2);
  h.ReleaseKey(engine::Key::E);
  h.PressKey(engine::Key::Up);
  h.StepSeconds(1.6);
  h.ReleaseKey(engine::Key::Up);
  parkwell::GameManager::Instance()->LevelFailed(parkwell::FailReason::HealthGone);
  h.StepSeconds(2.3);
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/LevelFailedState/Card/WatchReplay"));
  h.PressKey(engine::Key::A);
  h.StepSeconds(0.6);
  h.ReleaseKey(engine::Key::A);
  h.StepSeconds(0.8);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (ShotFolder() / "replay-view.png").string(), &picture.error))
      << picture.error;
}

}  // namespace
