// The shipped gameplay scene's own controls and effects, played as a player meets them: the engine stop button
// on the driving controls, the start button's pulse, the coin balance and what the won panel plays when it opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

using parkwell::GameManager;
using testing_support::Harness;

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

constexpr const char* kStart = "GameplayCanvas/EngineStartPanel/EngineStartButton";
constexpr const char* kStop = "DriveCanvas/Controls/EngineStopButton";

// The first easy level with its engine started from the start panel, as a player begins it.
GameManager* StartedLevel(Harness& h) {
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
  if (!h.scenes().LoadSceneNow("GameplayScene")) return nullptr;
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleController) return nullptr;
  h.Step(5);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  if (!engine::ClickObject(h.world(), kStart)) return nullptr;
  h.StepSeconds(1.7);
  return gm->selectedVehicleController->engineRunning ? gm : nullptr;
}

}  // namespace

// Stopping holds the car where it stands with the controls gone and the start panel back; starting again from
// that panel (its button was left inert by the first start) gives a running, drivable car.
TEST(EngineStopButton, StopsTheEngineAndTheStartPanelStartsItAgain) {
  Harness h;
  GameManager* gm = StartedLevel(h);
  ASSERT_NE(gm, nullptr);
  engine::VehicleController& car = *gm->selectedVehicleController;
  ASSERT_TRUE(Shown(gm->inGameState));

  ASSERT_TRUE(engine::ClickObject(h.world(), kStop));
  h.Step(2);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_FALSE(car.canControl);
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kFreezePositionX | engine::kFreezePositionZ);
  EXPECT_EQ(gm->driveCanvasGroup->alpha, 0) << "the driving controls go with the engine";
  EXPECT_FALSE(gm->driveCanvasGroup->interactable);
  EXPECT_TRUE(Shown(gm->engineStartPanel));
  EXPECT_TRUE(Shown(gm->engineStateState));
  EXPECT_FALSE(Shown(gm->inGameState));

  const engine::Vec3 held = gm->selectedVehicle->transform().position();
  h.PressKey(engine::Key::Up);
  h.StepSeconds(1.5);
  h.ReleaseKey(engine::Key::Up);
  EXPECT_LT(glm::distance(gm->selectedVehicle->transform().position(), held), 0.05f) << "no gas with the engine off";

  ASSERT_TRUE(engine::ClickObject(h.world(), kStart));
  h.StepSeconds(1.7);
  EXPECT_TRUE(car.engineRunning) << "the start button works a second time";
  EXPECT_TRUE(Shown(gm->inGameState));
  EXPECT_FALSE(Shown(gm->engineStartPanel));
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
  h.PressKey(engine::Key::Up);
  h.StepSeconds(2);
  h.ReleaseKey(engine::Key::Up);
  EXPECT_GT(glm::distance(gm->selectedVehicle->transform().position(), held), 1) << "drives again";
}

// The stop button is a driving control: while the engine is off it is not there to press, and its key does
// nothing.
TEST(EngineStopButton, IsOnlyPressableWhileTheEngineRuns) {
  Harness h;
  GameManager* gm = StartedLevel(h);
  ASSERT_NE(gm, nullptr);
  h.PressKey(engine::Key::Q);
  h.Step();
  h.ReleaseKey(engine::Key::Q);
  h.Step(2);
  ASSERT_FALSE(gm->selectedVehicleController->engineRunning) << "Q stops the engine";
  gm->engineStartPanel->SetActive(false);  // were the key to reach the hidden button, it would bring this back
  h.PressKey(engine::Key::Q);
  h.Step();
  h.ReleaseKey(engine::Key::Q);
  h.Step(2);
  EXPECT_FALSE(Shown(gm->engineStartPanel));
}

// A won level: once the won panel opens, its card swoops in with a woosh, the three stars land one after the
// other, each with its chime, and the coin reward pops with its tick last; the stars end at full size.
TEST(WonPanel, PlaysItsEntranceSoundsInOrder) {
  Harness h;
  auto backend = std::make_unique<engine::RecordingBackend>();
  engine::RecordingBackend* recorder = backend.get();
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  GameManager* gm = StartedLevel(h);
  ASSERT_NE(gm, nullptr);

  engine::Transform* goal = gm->selectedLevel->transform().Find("ParkingGoal");
  ASSERT_NE(goal, nullptr);
  gm->ResetPlayerTransform(goal);
  gm->selectedVehicleRigidbody->WakeUp();
  for (int i = 0; i < 600 && !gm->addCoins; ++i) h.Step();
  ASSERT_TRUE(gm->addCoins) << "the level reported a win";
  recorder->Clear();
  for (int i = 0; i < 900 && !Shown(gm->levelWinState); ++i) h.Step();
  ASSERT_TRUE(Shown(gm->levelWinState));
  h.StepSeconds(2);

  std::vector<std::string> cheer;
  for (const std::string& clip : recorder->playedClips()) {
    if (clip.find("Woosh_") != std::string::npos) cheer.push_back("woosh");
    if (clip.ends_with("Star")) cheer.push_back("star");
    if (clip.ends_with("ScrollTick")) cheer.push_back("reward");
  }
  EXPECT_EQ(cheer, (std::vector<std::string>{"woosh", "star", "star", "star", "reward"}));
  for (int i = 0; i < 3; ++i) {
    engine::Transform* star = gm->levelWinState->transform().Find("Card/Star" + std::to_string(i));
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(star->localScale().x, 1, 1e-3) << "star " << i;
  }
}

// The start button's halos take turns while the car waits for its engine, also when the panel comes back after
// the engine was stopped.
TEST(EngineStartPanel, ItsHalosTakeTurnsEachTimeItShows) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  engine::SceneObject* faint = h.Find("GameplayCanvas/EngineStartPanel/Halo");
  engine::SceneObject* bright = h.Find("GameplayCanvas/EngineStartPanel/HaloBright");
  ASSERT_TRUE(faint && bright);
  auto turns = [&] {
    int changes = 0;
    bool last = bright->activeSelf();
    for (int i = 0; i < 8; ++i) {
      h.StepSeconds(0.45);
      EXPECT_NE(faint->activeSelf(), bright->activeSelf()) << "one halo at a time";
      if (bright->activeSelf() != last) ++changes;
      last = bright->activeSelf();
    }
    return changes;
  };
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  ASSERT_TRUE(Shown(gm->engineStartPanel));
  EXPECT_GE(turns(), 6);
  ASSERT_TRUE(engine::ClickObject(h.world(), kStart));
  h.StepSeconds(1.7);
  ASSERT_TRUE(engine::ClickObject(h.world(), kStop));
  h.Step();
  ASSERT_TRUE(Shown(gm->engineStartPanel));
  EXPECT_GE(turns(), 6) << "after the engine was stopped";
}

// The whole coin balance shows under the level's coins once the car can drive, and goes a few seconds later.
TEST(Wallet, ShowsTheCoinBalanceWhenTheDriveBeginsAndThenGoes) {
  Harness h;
  h.prefs().SetInt(parkwell::keys::kTotalCoins, 1250);
  GameManager* gm = StartedLevel(h);
  ASSERT_NE(gm, nullptr);
  engine::SceneObject* wallet = h.Find("GameplayCanvas/InGame/Wallet");
  ASSERT_NE(wallet, nullptr);
  EXPECT_TRUE(wallet->activeInHierarchy());
  EXPECT_EQ(h.Find("GameplayCanvas/InGame/Wallet/Total")->GetComponent<engine::Text>()->text, "1250");
  h.StepSeconds(4);
  EXPECT_TRUE(wallet->activeInHierarchy()) << "long enough to read";
  h.StepSeconds(4);
  EXPECT_FALSE(wallet->activeInHierarchy());
  EXPECT_TRUE(Shown(gm->inGameState)) << "only the balance goes";
}

// The horn sounds while a finger holds its button, keeps sounding for as long as it is held, and stops when the
// finger lifts.
TEST(HornButton, SoundsForAsLongAsItsButtonIsHeld) {
  Harness h;
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
  GameManager* gm = StartedLevel(h);
  ASSERT_NE(gm, nullptr);
  engine::SceneObject* button = h.Find("DriveCanvas/Controls/HornButton");
  ASSERT_NE(button, nullptr);
  auto* horn = button->GetComponent<engine::AudioSource>();
  ASSERT_NE(horn, nullptr);
  const auto touch = [&](engine::TouchPhase phase) {
    engine::Touch t;
    t.fingerId = 3;
    t.position = button->GetComponent<engine::RectTransform>()->screenRect().center();
    t.phase = phase;
    h.world().input().SetTouch(t);
    h.Step();
  };
  h.Step(2);
  EXPECT_FALSE(horn->isPlaying()) << "silent until pressed";
  touch(engine::TouchPhase::Began);
  h.Step();
  EXPECT_TRUE(horn->isPlaying());
  touch(engine::TouchPhase::Stationary);
  h.StepSeconds(1.5);
  EXPECT_TRUE(horn->isPlaying()) << "held, it keeps sounding";
  touch(engine::TouchPhase::Ended);
  h.Step();
  EXPECT_FALSE(horn->isPlaying()) << "and stops when the finger lifts";
}
