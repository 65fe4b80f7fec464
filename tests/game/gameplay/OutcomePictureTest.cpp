// The failed panel in a real window, saying why the level failed. The shot goes to build-render-shots/; the one
// looked at is docs/gameplay/failed.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

TEST(OutcomePicture, AFailedLevelSaysWhyOnItsPanel) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->LevelFailed(parkwell::FailReason::HealthGone);
  h.StepSeconds(2.2);
  ASSERT_TRUE(gm->levelFailedState->activeInHierarchy());
  const engine::SceneObject* reason = h.Find("GameplayCanvas/LevelFailedState/Card/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->GetComponent<engine::Text>()->text, "The health bar ran out: too many knocks.");
  h.StepSeconds(3);  // the tip card closes by itself
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-failed.png").string(), &picture.error))
      << picture.error;
}

// The failed panel of a level that failed while the car still waited for its engine: the start button, which
// stood at the bottom of the screen, is gone with the driving controls (build-render-shots/).
TEST(OutcomePicture, AFailureBeforeTheEngineStartsShowsThePanelAlone) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  h.Step(3);
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok"));
  h.Step(2);
  ASSERT_TRUE(gm->engineStartPanel->activeInHierarchy());
  gm->LevelFailed(parkwell::FailReason::HealthGone);
  h.StepSeconds(5.2);  // the panel's wait, then the tip card's
  ASSERT_TRUE(gm->levelFailedState->activeInHierarchy());
  EXPECT_FALSE(gm->engineStartPanel->activeInHierarchy());
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-failed-engine-off.png").string(),
                                     &picture.error))
      << picture.error;
}

// Not an outcome, but the same kind of shot: a car at the north end of a city street, facing the wall that ends
// it (docs/gameplay/city_edge.png).
TEST(OutcomePicture, ACityStreetEndsAtTheCityWall) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 2, 0));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  auto* spot = h.Create("Spot");
  spot->transform().SetPosition({-60, 0.5f, 108});
  gm->ResetPlayerTransform(&spot->transform());
  h.StepSeconds(3);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "city-edge.png").string(), &picture.error))
      << picture.error;
}
