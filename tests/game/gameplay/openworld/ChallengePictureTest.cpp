// The open world's challenges in a real window, as pictures: an entrance seen from the street that leads to it,
// a career entrance from the apron, and the play screen an entrance opens. The shots go to build-render-shots/
// (kept out of the repository); the ones that have been looked at are in docs/gameplay/.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

namespace {

std::filesystem::path ShotFolder() {
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  return folder;
}

// The career challenge of the selected index, started as the play button does once its entrance offers it.
void PlayCareerChallenge(parkwell::GameManager& gm) {
  gm.useCareer = true;
  gm.useParking = false;
  gm.OnLevelPlayButton();
}

}  // namespace

TEST(ChallengePicture, AnEntranceSeenFromTheStreetAndThePlayScreenItOpens) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->openWorldinfo);
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);

  // On the middle street, heading south towards its end: the blue ring stands ahead, the gold ones to the sides.
  auto* street = h.Create("OnTheStreet");
  street->transform().SetPosition({2.5f, 0, -22});
  street->transform().SetRotation(engine::EulerToQuat({0, 180, 0}));
  gm->ResetPlayerTransform(&street->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(2.5);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "openworld-entrance.png").string(), &error)) << error;

  // From the apron, a gold career ring with the city behind it.
  auto* apron = h.Create("OnTheApron");
  apron->transform().SetPosition({-52, 0, -80});
  apron->transform().SetRotation(engine::EulerToQuat({0, -15, 0}));
  gm->ResetPlayerTransform(&apron->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(2.5);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "openworld-career.png").string(), &error)) << error;

  // Into the ring: the play screen offers the parking challenge.
  engine::SceneObject* entrance = nullptr;
  for (const auto& e : gm->openWorldinfo->openWorldLevels) {
    if (e && e->CompareTag("Parking")) entrance = e.get();
  }
  ASSERT_NE(entrance, nullptr);
  auto* inside = h.Create("InTheRing");
  inside->transform().SetPosition(entrance->transform().position() + engine::Vec3(0, 0, 1.5f));
  inside->transform().SetRotation(engine::EulerToQuat({0, 180, 0}));
  gm->ResetPlayerTransform(&inside->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(1.0);
  ASSERT_TRUE(gm->levelPlayScreen->activeInHierarchy());
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "openworld-play.png").string(), &error)) << error;

  // Play: the challenge in the car park, its clock and level number back in the heads-up display.
  engine::ClickObject(h.world(), "GameplayCanvas/LevelPlayScreen/Card/Play");
  h.StepSeconds(2.0);
  ASSERT_TRUE(gm->levelInfo);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "openworld-challenge.png").string(), &error)) << error;
}

// Two stash hunts as a player meets them: career 7's defuse kit on the line ahead, the bombs beside it; career
// 10's green arch ahead on the line, its row under the score.
TEST(ChallengePicture, TheDefuseKitAndTheStashBox) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  const auto folder = ShotFolder();
  const auto shoot = [&](int index, engine::Vec3 at, float heading, const char* file) {
    parkwell::GameManager* gm = game_tests::StartShippedLevel(h, 3, index);
    ASSERT_TRUE(gm && gm->openWorldinfo);
    PlayCareerChallenge(*gm);
    game_tests::PlaceVehicle(h, *gm, at, heading, 2.0);
    ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / file).string(), &error)) << error;
  };
  shoot(6, {109, 0.05f, -63}, -74, "stash-defuse-kit.png");
  shoot(9, {47, 0.05f, -100}, 90, "stash-box.png");
}

// The city's dog trotting along the main street's pavement as a car passes; the parcel at the east street's kerb;
// career 9's passenger out of the car and waiting on the kerb pad before walking on.
TEST(ChallengePicture, TheDogOnThePavementAndAPassengerOnTheKerbPad) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  const auto folder = ShotFolder();
  parkwell::GameManager* gm = game_tests::StartShippedLevel(h, 3, 8);
  ASSERT_TRUE(gm && gm->openWorldinfo);
  game_tests::PlaceVehicle(h, *gm, {18, 0.05f, -2.5f}, 90, 1.5);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "city-dog.png").string(), &error)) << error;
  // Up the east street: the parcel at the kerb ahead, which starts a courier job when run over.
  game_tests::PlaceVehicle(h, *gm, {62.5f, 0.05f, 4}, 0, 1.5);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "city-parcel.png").string(), &error)) << error;

  PlayCareerChallenge(*gm);
  const auto standOn = [&](const char* path, float heading, double seconds) {
    const engine::Vec3 at = gm->selectedLevel->transform().Find(path)->position();
    game_tests::PlaceVehicle(h, *gm, {at.x, 0, at.z}, heading, seconds);
  };
  standOn("Taxi/PickUp", 180, 6.5);
  standOn("Taxi/DropOff", 90, 4.5);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / "taxi-kerb-pad.png").string(), &error)) << error;
}
