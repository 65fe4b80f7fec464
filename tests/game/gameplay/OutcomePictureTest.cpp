// The failed panel in a real window, saying why the level failed. The shot goes to build-render-shots/; the one
// looked at is docs/gameplay/failed.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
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
