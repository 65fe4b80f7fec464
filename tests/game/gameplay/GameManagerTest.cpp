// The gameplay manager: start-up and spawning, panels and states, win and fail, the vehicle set-up.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/Physics.h"
#include "engine/resources/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsManager.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::GameManager;
namespace keys = parkwell::keys;

namespace {

// An unset reference or a destroyed object counts as not shown. Only the object's own switch is
// read, so a panel under an inactive parent can still count as shown.
bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

// The seven switched panels plus the three the switch leaves alone, as "1"/"0" in field order.
std::string Panels(const GameManager& g) {
  std::string s;
  // The order fixes what each position means: "0100000" is the pause panel alone and "0000001" the
  // waiting panel alone. Tests that compare substr(0, 7) leave out the last three, which the
  // switch does not touch.
  for (const auto* p : {&g.inGameState, &g.levelPauseState, &g.levelFailedState, &g.levelWinState, &g.loadingState,
                        &g.engineStateState, &g.adsLoadingState, &g.rateUsState, &g.settingsState,
                        &g.congratsState}) {
    s += Shown(*p) ? '1' : '0';
  }
  return s;
}

using Startup = GameplayFixture;
using States = GameplayFixture;
using Outcome = GameplayFixture;
using VehicleSetup = GameplayFixture;

}  // namespace

TEST_F(Startup, BuildsTheLevelFirstThenTheVehicleWithTheLevelsLives) {
  GameManager& g = Start(0);
  ASSERT_TRUE(g.selectedLevel);
  ASSERT_TRUE(g.levelInfo);
  ASSERT_TRUE(g.selectedVehicle);
  ASSERT_TRUE(g.selectedVehicleHealth);
  EXPECT_FLOAT_EQ(g.selectedVehicleHealth->chances, 3) << "lives come from the level, not the template's 9";
  EXPECT_EQ(g.livesText->text, "3");
  EXPECT_EQ(g.levelNumberText->text, "7") << "the designer's number, not the index";
  EXPECT_NEAR(glm::distance(g.selectedVehicle->transform().position(), engine::Vec3(10, 0.5f, 5)), 0, 1e-4);
  EXPECT_NE(h.Find("ParkingEnvironment"), nullptr);
  EXPECT_TRUE(g.selectedVehicleController && g.selectedVehicleMisc && g.selectedVehicleCameraDistance);
  // The last transform starts as the vehicle's own, so a reset before any other is stored lifts
  // the vehicle where it stands.
  EXPECT_EQ(g.selectedVehicleLastTransform.get(), &g.selectedVehicle->transform());
  EXPECT_TRUE(g.UseTimer);
  // This is also the full time against which the win reward is measured.
  EXPECT_FLOAT_EQ(g.timeController->time, 60);
  EXPECT_EQ(h.prefs().GetInt(keys::kLevelCoins), 0);
}

TEST_F(Startup, ALevelThatNamesItsOwnPlaceIsPlayedThereInsteadOfItsModesEnvironment) {
  assets.Write("Environment/Harbour.json", R"({"name": "Harbour"})");
  WriteLevel("CityCargo", 2, R"("levelNumber": 2, "spawnPosition": "Spawn", "environmentPath": "Environment/Harbour")");
  GameManager& g = Start(2, 1);
  ASSERT_TRUE(g.selectedEnvironment);
  EXPECT_EQ(g.selectedEnvironment->name(), "Harbour");
  EXPECT_EQ(h.Find("EuroCityEnvironment"), nullptr);
}

TEST_F(Startup, OpenWorldSpawnsAtARandomPointWithoutLevelOrEnvironment) {
  GameManager& g = Start(3);
  EXPECT_FALSE(g.selectedLevel);
  EXPECT_FALSE(g.levelInfo);
  ASSERT_TRUE(g.openWorldinfo);
  ASSERT_TRUE(g.selectedVehicle);
  const float x = g.selectedVehicle->transform().position().x;
  // The point is random, so any of the three will do. Exact comparison works because these whole
  // numbers have exact float values.
  EXPECT_TRUE(x == 100 || x == 200 || x == 300) << x;
  EXPECT_EQ(h.Find("ParkingEnvironment"), nullptr);
  EXPECT_EQ(h.Find("EuroCityEnvironment"), nullptr);
  EXPECT_FALSE(Shown(g.timerContainer));
  EXPECT_FALSE(Shown(g.levelNumberContainer));
}

TEST_F(Startup, AnUnknownModeSpawnsNothing) {
  GameManager& g = Start(7);
  EXPECT_FALSE(g.selectedLevel);
  EXPECT_FALSE(g.selectedVehicle);
  // With no level and no vehicle, these frames run the manager with both references empty.
  h.Step(3);  // and the scene keeps running
}

// Selections from a damaged or edited save: the largest level index names no level (its number does not wrap
// round), a negative vehicle index is the first vehicle, and the scene keeps running.
TEST_F(Startup, StoredSelectionsOutOfRangeSpawnNoLevelAndTheFirstVehicle) {
  GameManager& g = Start(0, std::numeric_limits<int>::max(), -7);
  EXPECT_FALSE(g.selectedLevel);
  ASSERT_TRUE(g.selectedVehicle);
  EXPECT_EQ(g.selectedVehicle->name(), "Vehicle_1");
  h.Step(3);
}

TEST_F(Startup, PlacingTheVehicleKeepsItsHeightAndResetDropsItFromAbove) {
  GameManager& g = Start(0);
  auto* target = h.Create("Target");
  target->transform().SetPosition({3, 9, 4});
  target->transform().SetEulerAngles({0, 180, 0});
  g.SetVehicleTransform(&target->transform());
  // Only x and z come from the target: its height of 9 is ignored and the vehicle stays at 0.5.
  EXPECT_NEAR(glm::distance(g.selectedVehicle->transform().position(), engine::Vec3(3, 0.5f, 4)), 0, 1e-4);
  EXPECT_TRUE(g.selectedVehicleRigidbody->IsSleeping());
  g.ResetPlayerTransform(&target->transform());
  // Here the target's height does count: 9 plus a drop of 2.5 gives 11.5.
  EXPECT_NEAR(g.selectedVehicle->transform().position().y, 11.5f, 1e-4);
  const float before = g.selectedVehicle->transform().position().y;
  g.OnResetVehicleTransform();  // the last transform is the vehicle's own
  // The vehicle's own height is the base this time, so 11.5 becomes 14 and repeated resets would
  // climb further.
  EXPECT_NEAR(g.selectedVehicle->transform().position().y, before + 2.5f, 1e-4);
}

TEST_F(States, ThePanelSwitchSetsSevenPanelsAndIgnoresThree) {
  GameManager& g = Start(0);
  // The three ignored panels start in a mix of on and off, so each is contradicted by one of the
  // two calls below: settings by the all-true call, the other two by the all-false one.
  g.rateUsState->SetActive(true);
  g.settingsState->SetActive(false);
  g.congratsState->SetActive(true);
  g.GameStateToggle(true, true, true, true, true, true, true, true, true, true);
  EXPECT_EQ(Panels(g), "1111111101");
  g.GameStateToggle(false, false, false, false, false, false, false, false, false, false);
  EXPECT_EQ(Panels(g), "0000000101");
}

TEST_F(States, PauseWaitsTwoSecondsOnTheWaitingPanelWithTheVehicleFrozen) {
  GameManager& g = Start(0);
  h.Step();
  // Set by hand so that the pause has a running clock to stop.
  g.timeRunning = true;
  g.OnPauseButton();
  EXPECT_EQ(Panels(g).substr(0, 7), "0000001");
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kFreezeAll);
  EXPECT_FALSE(g.timeRunning);
  // World time keeps its normal speed during the wait; the vehicle is held by its frozen body, not
  // by a stopped clock.
  EXPECT_EQ(h.time().timeScale, 1);
  EXPECT_EQ(g.selectedVehicleController->maxEngineSoundVolume, 0);
  // The checks at 1.9 s and 2.1 s bracket the two-second wait.
  h.StepSeconds(1.9);
  EXPECT_FALSE(Shown(g.levelPauseState));
  h.StepSeconds(0.2);
  EXPECT_EQ(Panels(g).substr(0, 7), "0100000");
  g.OnResumeButton();
  EXPECT_EQ(Panels(g).substr(0, 7), "1000000");
  EXPECT_TRUE(g.timeRunning) << "resume always restarts a level's clock";
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
  // Muting sets the controller's volume to 0, so the original has to be kept apart in
  // selectedVehicleMaxVolume or resume could not bring it back.
  EXPECT_FLOAT_EQ(g.selectedVehicleController->maxEngineSoundVolume, g.selectedVehicleMaxVolume);
}

TEST_F(States, SettingsRunTheWorldAtATenthAndRestartReloadsTheScene) {
  GameManager& g = Start(0);
  h.Step();
  g.OnSettingsButton();
  EXPECT_FLOAT_EQ(h.time().timeScale, 0.1f);
  EXPECT_EQ(Panels(g).substr(0, 7), "0000000");
  // Hiding the driving controls takes two steps: zero alpha makes them invisible, and the disabled
  // raycaster keeps them from taking touches.
  EXPECT_EQ(g.driveCanvasGroup->alpha, 0);
  EXPECT_FALSE(g.driveGraphicRaycaster->enabled());
  g.LevelResume();
  EXPECT_EQ(h.time().timeScale, 1);
  g.OnLevelRestartButton();
  // The reload is only requested here and carried out later, so the manager can still be used for
  // the rest of this frame.
  EXPECT_TRUE(h.scenes().switchPending());
  EXPECT_EQ(h.prefs().GetInt(keys::kModeSelected), 0) << "the same selections come back";
}

TEST_F(States, HomeGoesThroughTheWaitingPanelToTheLoadingPanel) {
  GameManager& g = Start(0);
  h.Step();
  // Starts from the slowed world that the settings leave behind, to show that going home restores
  // normal speed.
  h.time().timeScale = 0.1f;
  g.timeRunning = true;
  g.OnHomeButton();
  EXPECT_EQ(h.time().timeScale, 1);
  EXPECT_FALSE(g.timeRunning);
  EXPECT_EQ(g.selectedVehicleController->maxEngineSoundVolume, 0) << "engine muted";
  EXPECT_EQ(Panels(g).substr(0, 7), "0000001");
  h.StepSeconds(2.1);
  EXPECT_EQ(Panels(g).substr(0, 7), "0000100") << "the loading panel loads the menu by itself";
}

TEST_F(States, TheObjectiveOkButtonShowsTheEnginePanelOnlyInModesZeroToTwo) {
  for (int mode : {0, 3}) {
    GameManager& g = Start(mode);
    // Both panels are put in the opposite of the expected state, so what is seen afterwards is the
    // work of the button.
    g.engineStartPanel->SetActive(false);
    g.objectiveContainer->SetActive(true);
    g.OnObjectiveOk();
    EXPECT_FALSE(Shown(g.objectiveContainer));
    EXPECT_EQ(Shown(g.engineStartPanel), mode == 0) << "mode " << mode;
    // The old manager has to be gone before the next round starts another; destruction takes
    // effect during the step.
    h.world().Destroy(manager);
    h.Step();
  }
}

TEST_F(Outcome, WinningTwiceCreditsTheTimeRewardOnceAndUnlocksOnce) {
  GameManager& g = Start(0);
  // A total above zero shows that the win adds to the saved coins and does not overwrite them.
  h.prefs().SetInt(keys::kTotalCoins, 10);
  h.Step();
  g.levelCoins = 33;  // picked up; the time reward replaces it
  g.LevelWin();
  g.LevelWin();
  // The clock was never started, so all 60 seconds are left and the reward is the full 100,
  // replacing the 33 picked up.
  EXPECT_EQ(g.levelCoins, 100) << "60 of 60 seconds left";
  EXPECT_EQ(h.prefs().GetInt(keys::kLevelCoins), 100);
  // This makes 160. A second credit of the same 150 would have given 310.
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 10 + 100 + 50);
  EXPECT_EQ(h.prefs().GetInt(keys::kModeOneLevelsForm), 1);
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kFreezeAll);
  // The win panel comes up between 4.9 s and 6.1 s after the win.
  h.StepSeconds(4.9);
  EXPECT_FALSE(Shown(g.levelWinState));
  h.StepSeconds(1.2);
  EXPECT_TRUE(Shown(g.levelWinState));
  EXPECT_EQ(h.time().timeScale, 1);
}

TEST_F(Outcome, EveryFailCreditsThePickedUpCoinsAndTheFailedPanelRunsSlow) {
  GameManager& g = Start(0);
  h.Step();
  g.levelCoins = 15;
  g.LevelFailed();
  g.LevelFailed();
  // Unlike a win, a failure has no guard against repetition: two calls with 15 coins credit 30.
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 30);
  EXPECT_FALSE(g.selectedVehicleController->canControl);
  h.StepSeconds(2.1);
  EXPECT_TRUE(Shown(g.levelFailedState));
  EXPECT_FLOAT_EQ(h.time().timeScale, 0.1f);
  EXPECT_TRUE(g.showAds);
}

TEST_F(Outcome, NextLevelStoresTheNextSelectionAndReloads) {
  GameManager& g = Start(0);
  // From index 0 the stored selection becomes 1, and the reloaded scene starts from what is
  // stored.
  g.OnNextLevelButton();
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedLevel), 1);
  EXPECT_TRUE(h.scenes().switchPending());
  g.OnRateUsYes();
  EXPECT_EQ(h.prefs().GetInt(keys::kRateUs), 1);
  EXPECT_TRUE(Shown(g.levelWinState));
  g.OnRateUsNo();
  EXPECT_EQ(h.prefs().GetInt(keys::kRateUs), 0);
}

TEST_F(VehicleSetup, PresetsFollowTheModeAndCityLevelsAlternateTheTrailer) {
  struct Case {
    int mode, level;
    float mass;
    bool trailer, lives;
  };
  // City indexes 3 and 4 stand for the alternation: 3 has the trailer and the heavier preset, 4
  // has neither. Lives appear only in the mode 0 row, where both the display and the health
  // component are on.
  for (const Case c : {Case{0, 0, 1500, false, true}, Case{2, 3, 2400, true, false}, Case{2, 4, 1700, false, false}}) {
    GameManager& g = Start(c.mode, c.level);
    h.Step();
    EXPECT_FLOAT_EQ(g.selectedVehicleRigidbody->mass, c.mass) << c.mode << "/" << c.level;
    EXPECT_EQ(g.selectedVehicleMisc->trailerObject->activeSelf(), c.trailer) << c.mode << "/" << c.level;
    EXPECT_EQ(Shown(g.livesContainer), c.lives);
    EXPECT_EQ(g.selectedVehicleHealth->enabled(), c.lives);
    // Destruction waits for the step below, so g may still be read after its manager is marked.
    // The vehicle and level go too, so that the next case does not share the world with them.
    h.world().Destroy(manager);
    h.world().Destroy(g.selectedVehicle.get());
    h.world().Destroy(g.selectedLevel.get());
    h.Step();
  }
}

TEST_F(VehicleSetup, SpeedLimitsByModeAndChallenge) {
  GameManager& g = Start(1);
  g.SetPlayerMaxSpeed();
  EXPECT_EQ(g.selectedVehicleController->maxspeed, 20);
  EXPECT_EQ(g.selectedVehicleController->maxEngineTorque, 150);
  // Changing the fields is enough, without a new start: the limit is worked out from the current
  // mode and challenge flag at each call.
  g.selectedMode = 3;
  g.useCareer = true;
  g.SetPlayerMaxSpeed();
  EXPECT_EQ(g.selectedVehicleController->maxspeed, 100);
  g.useCareer = false;
  g.SetPlayerMaxSpeed();
  EXPECT_EQ(g.selectedVehicleController->maxspeed, 140);
}

TEST_F(VehicleSetup, TheEngineStartPanelHoldsTheCarUntilTheEngineRuns) {
  // The level is rewritten before Start reads it, and the release that follows drops any unused
  // cached copy, which could otherwise be served in place of the new text.
  WriteLevel("EasyParking", 1, R"("spawnPosition": "Spawn", "useEngineStartButton": true, "useTimer": true)");
  h.resources().ReleaseUnused();
  GameManager& g = Start(0);
  h.Step();
  EXPECT_FALSE(g.selectedVehicleController->engineRunning);
  // Height is left free, so the car can still settle on its wheels while it is held in place along
  // the ground.
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kFreezePositionX | engine::kFreezePositionZ);
  EXPECT_TRUE(Shown(g.engineStateState));
  EXPECT_TRUE(Shown(g.engineStartPanel));
  g.OnEngineStart();
  // The button is locked as soon as it is pressed, so a second press cannot begin another start
  // during the delay.
  EXPECT_FALSE(g.engineStartButton->interactable);
  // The engine must still be off at 1.4 s and running at 1.6 s. Control, the driving panel, free
  // movement and the clock all come with it.
  h.StepSeconds(1.4);
  EXPECT_FALSE(g.selectedVehicleController->engineRunning);
  h.StepSeconds(0.2);
  EXPECT_TRUE(g.selectedVehicleController->engineRunning);
  EXPECT_TRUE(g.selectedVehicleController->canControl);
  EXPECT_TRUE(Shown(g.inGameState));
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
  EXPECT_TRUE(g.timeRunning);
  EXPECT_FLOAT_EQ(g.selectedVehicleController->maxEngineSoundVolume, 1);
}

TEST_F(VehicleSetup, GearButtonsChangeOnlyWhenTheyMeanIt) {
  GameManager& g = Start(0);
  h.Step();
  // Drops the sounds of start-up, so that the list holds only what the gear buttons cause.
  recorder->Clear();
  g.OnDriveButton();  // already in drive
  EXPECT_FALSE(g.selectedVehicleController->manualReverse);
  h.Step();
  EXPECT_TRUE(recorder->playedClips().empty()) << "no gear sound for a gear already in";
  g.OnReverseButton();
  EXPECT_TRUE(g.selectedVehicleController->manualReverse);
  EXPECT_TRUE(Shown(g.reverseImage));
  EXPECT_FALSE(Shown(g.driveImage));
  // From reverse, the toggle goes back to drive and swaps the gear pictures again, so flag and
  // picture stay in agreement.
  g.OnManualReverseToggle();
  EXPECT_FALSE(g.selectedVehicleController->manualReverse);
  EXPECT_TRUE(Shown(g.driveImage));
}

// A slider bound in a scene to the manager's volume operation sets its source's volume and stores the value under
// the key the binding names; without a source it still stores.
TEST_F(VehicleSetup, AVolumeSliderBoundInTheSceneSetsItsSourceAndStoresItsKey) {
  Start(0);
  const engine::TypeInfo* type = engine::TypeRegistry::Find("GameManager");
  ASSERT_NE(type, nullptr);
  const engine::MethodInfo* op = type->FindMethod("VolumeSlider");
  ASSERT_NE(op, nullptr);
  auto* music = h.Create("Music")->AddComponent<engine::AudioSource>();
  music->SetVolume(1);
  auto slider = [&](const char* name, engine::Object* source, const char* key) {
    auto* s = h.Create(name)->AddComponent<engine::Slider>();
    s->onValueChanged.Add({engine::Ref<engine::SceneObject>(manager), type, op,
                           {engine::Ref<engine::Object>(source), engine::Ref<engine::Object>(s), std::string(key)}});
    return s;
  };
  slider("MusicSlider", music, keys::kBGVolume)->SetValue(0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kBGVolume), 0.3f);
  slider("EffectsSlider", nullptr, keys::kSFXVolume)->SetValue(0.6f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kSFXVolume), 0.6f);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
}

// Each mode's win moves exactly its own track's progress key, bounded by its own count (mode 2 by the fifth
// length), and the open world's two challenge kinds each have theirs.
TEST_F(Outcome, EachModesWinUnlocksOnItsOwnTrackOnly) {
  struct Case {
    int mode;
    bool career, parking;
    const char* key;
  };
  const char* const all[] = {keys::kModeOneLevelsForm, keys::kModeTwoLevelsForm, keys::kModeThirdLevelsForm,
                             keys::kModeForthLevelsForm, keys::kModeFifthLevelsForm};
  for (const Case& c : {Case{0, false, false, keys::kModeOneLevelsForm}, Case{1, false, false, keys::kModeTwoLevelsForm},
                        Case{2, false, false, keys::kModeThirdLevelsForm},
                        Case{3, true, false, keys::kModeForthLevelsForm},
                        Case{3, false, true, keys::kModeFifthLevelsForm}}) {
    SCOPED_TRACE(c.key);
    for (const char* k : all) h.prefs().SetInt(k, 2);
    GameManager& g = Start(c.mode, 2);
    // Distinct counts, so a track bounded by another's count shows: only mode 2's own (the fifth) lets level 2 on.
    g.modeOneLevelsLength = c.mode == 0 ? 5 : 1;
    g.modeTwoLevelsLenght = c.mode == 1 ? 5 : 1;
    g.modeFifthLevelsLength = c.mode == 2 ? 5 : 1;
    g.modeThirdLevelsLength = c.career ? 5 : 1;
    g.modeForthLevelsLength = c.parking ? 5 : 1;
    g.levelNumber = 2;
    g.useCareer = c.career;
    g.useParking = c.parking;
    g.LevelWin();
    for (const char* k : all) EXPECT_EQ(h.prefs().GetInt(k), std::string(k) == c.key ? 3 : 2) << k;
    h.world().Destroy(manager);
    h.Step();
  }
}

// The card between levels comes once a run: with the failed panel, or with the won one, not with both.
TEST_F(Outcome, AWinAfterAFailShowsNoSecondCard) {
  auto* o = h.Create("Ads");
  o->SetActive(false);
  auto* ads = o->AddComponent<parkwell::AdsManager>();
  ads->interstitial = h.Create("Card", o);
  ads->interstitialSeconds = 0.5f;
  o->SetActive(true);
  int shown = 0;
  bool was = false;
  auto watch = [&](double seconds) {
    for (double t = 0; t < seconds; t += testing_support::Harness::kFrameTime) {
      h.Step();
      const bool now = ads->interstitial->activeSelf();
      if (now && !was) ++shown;
      was = now;
    }
  };
  GameManager& g = Start(0);
  h.Step();
  g.LevelFailed();
  watch(25);  // the failed panel runs the world at a tenth
  EXPECT_EQ(shown, 1) << "with the failed panel";
  EXPECT_TRUE(g.showAds);
  g.LevelWin();
  watch(60);  // its wait runs at the failed panel's tenth until the won panel sets full speed
  EXPECT_TRUE(Shown(g.levelWinState));
  EXPECT_EQ(shown, 1) << "none again with the won panel";

  h.world().Destroy(manager);
  h.Step();
  shown = 0;
  GameManager& second = Start(0);
  h.Step();
  second.LevelWin();
  watch(8);
  EXPECT_EQ(shown, 1) << "a clean win has its card";
}
