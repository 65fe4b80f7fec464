// The gameplay scene in a real window: its heads-up display and driving controls over a level, as a picture.
// The shot goes to build-render-shots/ (kept out of the repository); one that has been looked at is in docs/.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/Physics.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/vehicle/VehicleMisc.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

using game_tests::StartShippedLevel;

TEST(HudPicture, TheDrivingViewShowsTheHudTheControlsAndTheCar) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  ASSERT_TRUE(StartShippedLevel(h, 0, 0));
  h.PressKey(engine::Key::Up);
  h.StepSeconds(1.2);
  h.ReleaseKey(engine::Key::Up);
  h.Step(10);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-hud.png").string(), &error)) << error;
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->inGameState->activeInHierarchy());
  EXPECT_GT(gm->selectedVehicleController->speed, 1);
}

// Stores no mode or level of its own, and puts the car into the bay instead of driving it there.
TEST(HudPicture, AWonLevelShowsTheCirclingCameraAndTheWinPanel) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  engine::Transform* goal = gm->selectedLevel->transform().Find("ParkingGoal");
  ASSERT_NE(goal, nullptr);
  auto* target = h.Create("Target");
  target->transform().SetPosition(goal->position());
  // The small turn about the y axis keeps the car slightly off the bay's direction, so the win
  // must accept parking that is not exact.
  target->transform().SetRotation(goal->rotation() * engine::EulerToQuat({0, 4, 0}));
  gm->ResetPlayerTransform(&target->transform());
  // A resting physics body may be asleep; waking it after the move lets the simulation take up its
  // new place.
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(7.5);
  ASSERT_TRUE(gm->levelWinState->activeInHierarchy());
  h.StepSeconds(3);  // the tip card between levels closes by itself
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-win.png").string(), &error)) << error;
}

// Backing towards a wall: the parking sensors' display lights its rear bar.
TEST(HudPicture, BackingTowardsAWallLightsTheRearSensorBar) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  ASSERT_TRUE(StartShippedLevel(h, 0, 0));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // A low wall 0.5 m behind the rear bumper (the sedan is about 4 m long).
  const engine::Transform& car = gm->selectedVehicle->transform();
  auto* wall = h.Create("Wall");
  wall->transform().SetPositionAndRotation(car.position() - car.forward() * 2.5f + engine::Vec3(0, 0.5f, 0),
                                           car.rotation());
  wall->AddComponent<engine::BoxCollider>()->size = engine::Vec3{4, 1, 0.2f};
  h.Step(5);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-sensors.png").string(), &error)) << error;
  const engine::SceneObject* rearNear = h.Find("GameplayCanvas/InGame/ParkingSensors/Display/Rear1");
  ASSERT_NE(rearNear, nullptr);
  EXPECT_TRUE(rearNear->activeInHierarchy()) << "half a metre lights two of the three rear segments";
  EXPECT_FALSE(h.Find("GameplayCanvas/InGame/ParkingSensors/Display/Rear2")->activeSelf());
  EXPECT_FALSE(h.Find("GameplayCanvas/InGame/ParkingSensors/Display/Front0")->activeSelf());
}

// Backing up with the wheel turned: the reversing camera's picture shows, its guide lines bent by the steering.
TEST(HudPicture, BackingUpShowsTheReversingCamera) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  ASSERT_TRUE(StartShippedLevel(h, 0, 0));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->OnReverseButton();
  h.PressKey(engine::Key::Up);
  h.PressKey(engine::Key::Left);
  h.StepSeconds(1.2);
  h.ReleaseKey(engine::Key::Up);
  h.StepSeconds(0.3);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-rear-camera.png").string(), &error)) << error;
  h.ReleaseKey(engine::Key::Left);
  EXPECT_TRUE(h.Find("GameplayCanvas/InGame/RearCamera/Frame")->activeInHierarchy());
}

// Backing the pickup's trailer at full lock: the hitch angle, the trailer's path and, near the limit, the warning.
TEST(HudPicture, BackingATrailerShowsItsAngleItsPathAndTheWarning) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  ASSERT_TRUE(StartShippedLevel(h, 2, 1, 3));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->selectedVehicleMisc->trailerObject->SetActive(true);
  h.StepSeconds(0.5);
  gm->OnReverseButton();
  h.PressKey(engine::Key::Right);
  for (int frame = 0; frame < 60 * 4; ++frame) {
    if (gm->selectedVehicleController->speed > 5) h.ReleaseKey(engine::Key::Up);
    else h.PressKey(engine::Key::Up);
    h.Step();
    if (h.Find("GameplayCanvas/InGame/TrailerAid/Warning")->activeSelf()) break;
  }
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "gameplay-trailer-aid.png").string(), &error)) << error;
  h.ReleaseKey(engine::Key::Up);
  h.ReleaseKey(engine::Key::Right);
  EXPECT_TRUE(h.Find("GameplayCanvas/InGame/TrailerAid/Display")->activeInHierarchy());
  EXPECT_TRUE(h.Find("GameplayCanvas/InGame/TrailerAid/Warning")->activeInHierarchy());
}
