// The shipped gameplay scene end to end, headless: each simple level (and the free-drive city) starts, the engine is started from its
// panel, the car drives on the on-screen gas (pressed through its key binding, the player's own input path),
// and the game pauses and resumes through its buttons.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/support/GameplayFixture.h"
#include "game/parking/ParkingScore.h"
#include "support/Harness.h"

using parkwell::GameManager;
using testing_support::Harness;

namespace {

struct Case {
  int mode, level;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << "mode " << c.mode << " level " << c.level; }

class GameplayScene : public ::testing::TestWithParam<Case> {};
// The free-drive city of the traffic mode has no bay to win in, only the drive.
class FreeDrive : public GameplayScene {};

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

static void StartDrivePauseAndResume(const Case& c) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, c.mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, c.level);
  h.prefs().SetFloat(parkwell::keys::kSFXVolume, 1);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->selectedVehicleController);
  h.Step(5);

  const parkwell::LevelInfo* info = gm->levelInfo ? gm->levelInfo.get() : gm->openWorldinfo.get();
  if (info && info->showLevelStartObjective) {
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok"));
    h.Step(2);
  }
  if (Shown(gm->engineStartPanel)) {
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton"));
    h.StepSeconds(1.7);
  }
  ASSERT_TRUE(gm->selectedVehicleController->engineRunning);
  ASSERT_TRUE(Shown(gm->inGameState));

  const engine::Vec3 start = gm->selectedVehicle->transform().position();
  h.PressKey(engine::Key::Up);  // the gas pedal's binding
  h.StepSeconds(3);
  h.ReleaseKey(engine::Key::Up);
  const float speed = gm->selectedVehicleController->speed;
  const float moved = glm::distance(gm->selectedVehicle->transform().position(), start);
  EXPECT_GT(speed, 5) << "km/h after three seconds of gas";
  EXPECT_GT(moved, 2) << "metres";

  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/InGame/PauseButton"));
  h.StepSeconds(2.2);
  EXPECT_TRUE(Shown(gm->levelPauseState));
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kFreezeAll);
  const engine::Vec3 paused = gm->selectedVehicle->transform().position();
  h.StepSeconds(1);
  EXPECT_LT(glm::distance(gm->selectedVehicle->transform().position(), paused), 0.01f) << "frozen while paused";
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/LevelPauseState/Card/Resume"));
  h.Step();
  EXPECT_TRUE(Shown(gm->inGameState));
  EXPECT_FALSE(Shown(gm->levelPauseState));
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
}

TEST_P(GameplayScene, StartsDrivesPausesAndResumes) { StartDrivePauseAndResume(GetParam()); }
TEST_P(FreeDrive, StartsDrivesPausesAndResumes) { StartDrivePauseAndResume(GetParam()); }

INSTANTIATE_TEST_SUITE_P(City, FreeDrive, ::testing::Values(Case{3, 0}));
INSTANTIATE_TEST_SUITE_P(SimpleLevels, GameplayScene,
                         ::testing::Values(Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{2, 1}),
                         [](const auto& info) {
                           return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
                         });

// A player with a keyboard only: Return takes the panel's main button, Escape pauses and resumes.
TEST(GameplaySceneKeyboard, PlaysWithTheKeyboardAlone) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  auto tap = [&](engine::Key k) {
    h.PressKey(k);
    h.Step();
    h.ReleaseKey(k);
    h.Step();
  };
  h.Step(3);
  // The objective's OK, then the engine start, whichever the level shows.
  for (int i = 0; i < 3 && (Shown(gm->objectiveContainer) || Shown(gm->engineStartPanel)); ++i) {
    tap(engine::Key::Return);
    h.StepSeconds(1.7);
  }
  ASSERT_TRUE(gm->selectedVehicleController->engineRunning);
  h.PressKey(engine::Key::Up);
  h.StepSeconds(2);
  h.ReleaseKey(engine::Key::Up);
  EXPECT_GT(gm->selectedVehicleController->speed, 3);
  ASSERT_TRUE(Shown(gm->inGameState)) << "driving";
  tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(gm->adsLoadingState)) << "pausing";
  h.StepSeconds(2.2);
  EXPECT_TRUE(Shown(gm->levelPauseState));
  tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(gm->inGameState));
  EXPECT_FALSE(Shown(gm->levelPauseState));
}

// A click of the mouse at the middle of the object's rectangle, hit-tested like the player's own: whatever lies on
// top there takes it.
static void MouseClick(Harness& h, const char* path) {
  engine::SceneObject* o = h.Find(path);
  ASSERT_NE(o, nullptr) << path;
  auto& in = h.world().input();
  in.SetMousePosition(o->GetComponent<engine::RectTransform>()->screenRect().center());
  in.SetMouseButton(0, true);
  h.Step();
  in.SetMouseButton(0, false);
  h.Step();
}

// The pause panel is the player's from the moment the two-second wait ends: the house tip shown with it sits
// above it at every window size and lets the click through to the resume button.
TEST(GameplayScenePause, ThePanelTakesAClickAsSoonAsTheWaitEnds) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(Shown(gm->inGameState));

  MouseClick(h, "GameplayCanvas/InGame/PauseButton");
  ASSERT_TRUE(Shown(gm->adsLoadingState));
  double waited = 2 * Harness::kFrameTime;
  while (!Shown(gm->levelPauseState) && waited < 3) {
    h.Step();
    waited += Harness::kFrameTime;
  }
  ASSERT_TRUE(Shown(gm->levelPauseState));
  EXPECT_NEAR(waited, 2.0, 0.05) << "seconds from the click to the panel";
  parkwell::AdsManager* ads = parkwell::AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(Shown(ads->interstitial)) << "the tip shows with the panel";

  auto rectOf = [&](const char* path) { return h.Find(path)->GetComponent<engine::RectTransform>()->screenRect(); };
  auto& ui = engine::UiSystem::Of(h.world());
  for (const engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{1920, 720}, engine::Vec2{800, 600},
                                  engine::Vec2{1024, 768}, engine::Vec2{720, 1280}}) {
    ui.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    h.Step();
    const engine::UiRect card = rectOf("GameplayCanvas/LevelPauseState/Card");
    const engine::UiRect tip = rectOf("AdsCanvas/Interstitial");
    EXPECT_TRUE(card.Intersect(tip).empty()) << "the tip covers the panel at " << size.x << "x" << size.y;
    EXPECT_GE(tip.min.x, 0) << size.x << "x" << size.y;
    EXPECT_LE(tip.max.x, size.x) << size.x << "x" << size.y;
  }
  ui.SetScreenSize(1280, 720);
  h.Step();
  ASSERT_TRUE(Shown(ads->interstitial)) << "the click below lands while the tip still shows";
  MouseClick(h, "GameplayCanvas/LevelPauseState/Card/Resume");
  EXPECT_TRUE(Shown(gm->inGameState));
  EXPECT_FALSE(Shown(gm->levelPauseState));
  EXPECT_FALSE(Shown(ads->interstitial)) << "the tip leaves with the panel, off the driving screen";
}

// Each shipped level is won by standing in its bay facing the way its arrow shows.
TEST_P(GameplayScene, IsWonByParkingInTheBay) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, GetParam().mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, GetParam().level);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  ASSERT_TRUE(gm->selectedLevel);
  engine::Transform* goal = gm->selectedLevel->transform().Find("ParkingGoal");
  ASSERT_NE(goal, nullptr);
  auto* target = h.Create("Target");
  target->transform().SetPosition(goal->position());
  target->transform().SetRotation(goal->rotation() * engine::EulerToQuat({0, 4, 0}));  // not exactly aligned
  gm->ResetPlayerTransform(&target->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(3);
  EXPECT_TRUE(gm->addCoins) << "the level reported a win";
  h.StepSeconds(5);
  EXPECT_TRUE(Shown(gm->levelWinState));
  EXPECT_GT(h.prefs().GetInt(parkwell::keys::kTotalCoins), 0);
  // The won panel scores the pose the car arrived in (4 degrees off is still neat) and keeps the stars.
  const engine::SceneObject* score = h.Find("GameplayCanvas/LevelWinState/Card/Score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->GetComponent<engine::Text>()->text, "Centred to 0 cm, straight to 4 degrees");
  parkwell::Track track;
  ASSERT_TRUE(parkwell::TrackOf(GetParam().mode, 0, track));
  EXPECT_EQ(parkwell::BestStars(h.prefs(), track, GetParam().level), 3);
}

// A level that opens with a cut scene: a keyboard player pressing Return all through it must still find the
// engine start afterwards and drive (the start panel's button is hidden while the cut scene plays).
TEST(GameplaySceneKeyboard, ReturnDuringTheStartCutSceneLeavesTheLevelDrivable) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 1);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 5);  // hard 6 opens with a cut scene
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->levelInfo && gm->levelInfo->useLevelStartCutScene);
  auto tap = [&](engine::Key k) {
    h.PressKey(k);
    h.Step();
    h.ReleaseKey(k);
    h.Step();
  };
  for (int i = 0; i < 12; ++i) {
    tap(engine::Key::Return);
    h.StepSeconds(0.3);
  }
  h.StepSeconds(2);
  for (int i = 0; i < 3 && !gm->selectedVehicleController->engineRunning; ++i) {
    tap(engine::Key::Return);
    h.StepSeconds(1.7);
  }
  ASSERT_TRUE(gm->selectedVehicleController->engineRunning);
  ASSERT_TRUE(Shown(gm->inGameState));
  h.PressKey(engine::Key::Up);
  h.StepSeconds(2);
  h.ReleaseKey(engine::Key::Up);
  EXPECT_GT(gm->selectedVehicleController->speed, 3);
}

// Hard 6 opens with a cut scene: the house banner keeps off the film and comes back with the driving view.
TEST(GameplaySceneBanners, TheTipBannerWaitsOutTheStartCutScene) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 1);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 5);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  parkwell::AdsManager* ads = parkwell::AdsManager::Instance();
  ASSERT_TRUE(gm && ads && gm->levelInfo && gm->levelInfo->useLevelStartCutScene);
  const float film = gm->levelInfo->levelStartCutSceneDisableDelay;
  h.Step(3);
  ASSERT_TRUE(Shown(gm->levelInfo->cutSceneContainer)) << "the cut scene plays";
  EXPECT_FALSE(Shown(ads->topLeftBanner));
  ads->ShowTopRightBanner();  // asked for in the middle of the film, it waits too
  EXPECT_FALSE(Shown(ads->topRightBanner));
  h.StepSeconds(film + 0.2);
  ASSERT_FALSE(Shown(gm->levelInfo->cutSceneContainer)) << "the cut scene is over";
  EXPECT_TRUE(Shown(ads->topLeftBanner));
  EXPECT_TRUE(Shown(ads->topRightBanner));
}

// A level that fails before its engine ran (a knock while the car waits at the start): the failed panel stands
// alone, with no engine start button behind it that could start a car already out of the level.
TEST(GameplaySceneEngineStart, AFailureBeforeTheEngineStartsTakesTheStartButtonAway) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm && gm->levelInfo && gm->levelInfo->useEngineStartButton);
  h.Step(3);
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok"));
  h.Step(2);
  ASSERT_TRUE(Shown(gm->engineStartPanel));
  gm->LevelFailed(parkwell::FailReason::HealthGone);
  h.Step();
  EXPECT_FALSE(Shown(gm->engineStartPanel));
  h.StepSeconds(2.2);
  EXPECT_TRUE(Shown(gm->levelFailedState));
  EXPECT_FALSE(Shown(gm->engineStartPanel));
  // The start button's key reaches the failed panel's buttons only: Retry loads the level afresh, and no
  // engine runs in it.
  h.PressKey(engine::Key::Return);
  h.Step();
  h.ReleaseKey(engine::Key::Return);
  h.StepSeconds(2);
  GameManager* retried = GameManager::Instance();
  ASSERT_TRUE(retried && retried->selectedVehicleController);
  EXPECT_FALSE(Shown(retried->levelFailedState)) << "a fresh run";
  EXPECT_FALSE(retried->selectedVehicleController->engineRunning);
}
