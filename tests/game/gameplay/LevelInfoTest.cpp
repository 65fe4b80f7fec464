// The level description: objectives and cut scenes at the start, the middle ending's trailer swap, and the
// save-life countdown; plus the control-kind toggle and house ads of the manager.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehiclePackage.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/EnvironmentMisc.h"
#include "game/support/GameplayFixture.h"
#include "game/vehicle/MobileDriveButtons.h"
#include "support/Harness.h"

using game_tests::GameplayFixture;
using Description = GameplayFixture;

namespace {

// Reads only the object's own flag, so a panel under an inactive parent still counts as shown. An
// empty reference counts as not shown.
bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

// A level with cut-scene objects: "CutScenes" holds Start, Mid and End; "Post" is shown after a middle one.
const char* kCutSceneChildren = R"([
  {"name": "Spawn", "position": [10, 0.5, 5]},
  {"name": "Brain"},
  {"name": "CutScenes", "children": [{"name": "Start"}, {"name": "Mid"}, {"name": "End"}]},
  {"name": "Pre"}, {"name": "Post"}])";

}  // namespace

// Writes a level file with the wanted fields first and starts the game on it afterwards: each test
// calls Level before Start(0), which then picks up the description from the assets.
class DescriptionCase : public GameplayFixture {
 protected:
  // The fields are pasted as they are behind a trailing comma, so they must be at least one JSON
  // member with no comma at either end, such as "useTimer": true, "levelTime": 2. The fixed part
  // already wires the spawn, the camera and the cut-scene objects to the children.
  void Level(const std::string& fields) {
    assets.Write("Levels/EasyParking/Level_1.json",
                 R"({"name": "Level", "components": [{"type": "LevelInfo", "spawnPosition": "Spawn",
                     "brainCamera": "Brain", "cutSceneContainer": "CutScenes", "togglePreCSObjects": ["Pre"],
                     "togglePostCSObjects": ["Post"], "levelStartCutSceneObj": "CutScenes/Start",
                     "levelMidCutSceneObj": "CutScenes/Mid", "levelEndCutSceneObj": "CutScenes/End", )" +
                     fields + "}], \"children\": " + kCutSceneChildren + "}");
    // The path is the same for every call, so a cached copy has to go before a rewritten file can
    // be read. Only unused resources are released, which is why a test that loads a second level
    // destroys the first one before calling this again.
    h.resources().ReleaseUnused();
  }
  // Paths start below the root object, which the JSON names "Level".
  engine::SceneObject* Child(const char* path) { return h.Find(std::string("Level/") + path); }
};

// The text object is attached only after Start, so the objective has to be filled in during the
// two steps that follow. Until OK is pressed the driving view is kept away in two ways, by the
// alpha of the drive canvas and by the inactive in-game state; OK then leads to the engine start
// panel.
TEST_F(DescriptionCase, ATextObjectiveHidesTheDrivingViewUntilOk) {
  Level(R"("showLevelStartObjective": true, "startObjectiveText": "Park nose first")");
  parkwell::GameManager& g = Start(0);
  auto* text = h.Create("ObjectiveText")->AddComponent<engine::Text>();
  g.objectiveText = text;
  h.Step(2);
  EXPECT_EQ(text->text, "Park nose first");
  EXPECT_TRUE(Shown(g.objectiveContainer));
  EXPECT_EQ(g.driveCanvasGroup->alpha, 0);
  EXPECT_FALSE(Shown(g.inGameState));
  g.OnObjectiveOk();
  EXPECT_FALSE(Shown(g.objectiveContainer));
  EXPECT_TRUE(Shown(g.engineStartPanel));
}

// The flags for a middle and an end cut scene must not show anything at the start of a level. The
// second half loads a timed level in the same world and shows that its setup takes another path,
// in which the clock runs and "Post" stays active.
TEST_F(DescriptionCase, APlainLevelHidesItsCutSceneObjectsAndATimedOneStartsTheClock) {
  Level(R"("useLevelEndCutScene": true, "useLevelMidCutScene": true)");
  parkwell::GameManager& g = Start(0);
  h.Step(2);
  EXPECT_FALSE(Child("CutScenes")->activeSelf());
  EXPECT_FALSE(Child("CutScenes/End")->activeSelf());
  EXPECT_FALSE(Child("Brain")->activeSelf());
  EXPECT_FALSE(Child("Post")->activeSelf());
  EXPECT_FALSE(g.timeRunning);

  // The next two lines still read g after the manager was handed to Destroy, so they belong before
  // the Step, and g is not to be used after it. The step clears the old level and vehicle away
  // before the file is rewritten.
  h.world().Destroy(manager);
  h.world().Destroy(g.selectedLevel.get());
  h.world().Destroy(g.selectedVehicle.get());
  h.Step();
  Level(R"("useTimer": true, "levelTime": 2)");
  parkwell::GameManager& timed = Start(0);
  h.Step(2);
  EXPECT_TRUE(timed.timeRunning);
  EXPECT_TRUE(Child("Post")->activeSelf()) << "the timer path leaves the post objects alone";
}

// The delay is 3 seconds and the test looks after 3.1. By then the cut scene, its camera, the
// hidden "Pre" object and the frozen body are all back to normal, but the two canvas groups
// differ: the gameplay one returns to alpha 1 while the drive one stays at 0.
TEST_F(DescriptionCase, AStartCutSceneFreezesThenEndsPlainlyAfterItsDelay) {
  Level(R"("useLevelStartCutScene": true, "levelStartCutSceneDisableDelay": 3, "useDisableCutScene": true)");
  parkwell::GameManager& g = Start(0);
  h.Step(2);
  EXPECT_TRUE(Child("CutScenes/Start")->activeSelf());
  EXPECT_TRUE(Child("Brain")->activeSelf());
  EXPECT_FALSE(Child("Pre")->activeSelf());
  EXPECT_EQ(g.gameplayCanvasGroup->alpha, 0);
  // Only sideways movement is blocked; the y axis stays free, so the body can still settle on the
  // ground.
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kFreezePositionX | engine::kFreezePositionZ);
  h.StepSeconds(3.1);
  EXPECT_FALSE(Child("CutScenes/Start")->activeSelf());
  EXPECT_FALSE(Child("Brain")->activeSelf());
  EXPECT_TRUE(Child("Pre")->activeSelf());
  EXPECT_EQ(g.gameplayCanvasGroup->alpha, 1);
  EXPECT_EQ(g.driveCanvasGroup->alpha, 0) << "the controls come back with the engine start";
  EXPECT_TRUE(Shown(g.inGameState));
  EXPECT_EQ(g.selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
}

// Runs two middle cut scenes of one second each. The first turns the trailer from off to on and
// leaves the counter at 2 with the flag still set; the second turns it off again and, as the total
// is 2, clears the flag. The camera's trailer setting must follow the trailer both times.
TEST_F(DescriptionCase, TheMiddleEndingSwapsTheTrailerAndStopsAfterTheLastOne) {
  Level(R"("useLevelMidCutScene": true, "levelMidCutSceneDisableDelay": 1, "useLevelMidDisableCutScene": true,
           "totalMidCutScenes": 2)");
  parkwell::GameManager& g = Start(0);
  h.Step(2);
  parkwell::LevelInfo& info = *g.levelInfo;
  EXPECT_FALSE(g.selectedVehicleMisc->trailerObject->activeSelf());
  info.EnableLevelMidCutScene();
  EXPECT_FALSE(g.selectedVehicle->activeSelf()) << "the vehicle hides during the cut scene";
  h.StepSeconds(1.1);
  EXPECT_TRUE(g.selectedVehicle->activeSelf());
  EXPECT_TRUE(g.selectedVehicleMisc->trailerObject->activeSelf()) << "picked up the cargo";
  EXPECT_TRUE(g.selectedVehicleCameraDistance->trailerAttached);
  // The physics values are exchanged together with the trailer; the mass stands for the whole set
  // here.
  EXPECT_FLOAT_EQ(g.selectedVehicleRigidbody->mass, g.cityWithTrailerPhysics.mass);
  EXPECT_TRUE(Child("Post")->activeSelf());
  EXPECT_EQ(info.midCutScenesCounter, 2);
  EXPECT_TRUE(info.useLevelMidDisableCutScene);
  info.EnableLevelMidCutScene();
  h.StepSeconds(1.1);
  EXPECT_FALSE(g.selectedVehicleMisc->trailerObject->activeSelf()) << "dropped it off";
  EXPECT_FALSE(g.selectedVehicleCameraDistance->trailerAttached);
  EXPECT_FALSE(info.useLevelMidDisableCutScene) << "the last middle ending clears the flag";
}

// A picture objective shows its two pictures at their own size in place of the engine start panel; the text path is
// not taken even though the level also has objective text.
TEST_F(DescriptionCase, APictureObjectiveShowsBothPicturesAtTheirSizeInsteadOfTheEngineStartPanel) {
  for (const char* name : {"Route", "Rule"}) {
    std::ifstream in(testing_support::AssetsDir() + "/Levels/CityCargo/Objectives/Level_11_" + name + ".png",
                     std::ios::binary);
    assets.Write(std::string("Objectives/") + name + ".png", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  Level(R"("showLevelStartObjective": true, "startObjectiveText": "Words", "useObjectiveSprite": true,
           "levelObjectiveUI": {"objectiveSprite": "Objectives/Route", "objectiveRuleSprite": "Objectives/Rule"})");
  parkwell::GameManager& g = Start(0);
  auto image = [&](const char* name) {
    auto* o = h.Create(name);
    o->AddComponent<engine::RectTransform>()->sizeDelta = {10, 10};
    return o->AddComponent<engine::Image>();
  };
  g.objectiveImage = image("ObjectiveImage");
  g.objectiveRuleImage = image("ObjectiveRuleImage");
  g.objectiveText = h.Create("ObjectiveText")->AddComponent<engine::Text>();
  h.Step(2);
  for (engine::Image* shown : {g.objectiveImage.get(), g.objectiveRuleImage.get()}) {
    ASSERT_TRUE(shown->sprite) << shown->sceneObject().name();
    EXPECT_EQ(shown->rectTransform()->sizeDelta, shown->sprite->size) << shown->sceneObject().name();
    EXPECT_GT(shown->sprite->size.x, 10);
  }
  EXPECT_NE(g.objectiveImage->sprite, g.objectiveRuleImage->sprite);
  EXPECT_TRUE(Shown(g.objectiveContainer));
  EXPECT_FALSE(Shown(g.engineStartPanel));
  EXPECT_NE(g.objectiveText->text, "Words") << "the text objective is the other branch";
}

// The end cut scene takes the camera and hides the car for good: no ending of its own brings it back.
TEST_F(DescriptionCase, TheEndCutSceneHidesTheVehicleAndNothingShowsItAgain) {
  Level(R"("useLevelEndCutScene": true, "levelEndCutSceneDisableDelay": 1, "useDisableCutScene": true)");
  parkwell::GameManager& g = Start(0);
  h.Step(2);
  EXPECT_FALSE(Child("CutScenes/End")->activeSelf());
  g.levelInfo->EnableLevelEndCutScene();
  EXPECT_TRUE(Child("CutScenes/End")->activeSelf());
  EXPECT_TRUE(Child("Brain")->activeSelf());
  EXPECT_FALSE(g.selectedVehicle->activeSelf());
  h.StepSeconds(2);
  EXPECT_FALSE(Child("CutScenes/End")->activeSelf()) << "the plain ending closes the cut scene";
  EXPECT_FALSE(g.selectedVehicle->activeSelf()) << "the level is being won: the car stays hidden";
}

// A level that starts in reverse selects the reverse gear and lights its picture once the car is there.
TEST_F(DescriptionCase, AReverseStartSelectsTheReverseGearAndLightsItsPicture) {
  for (bool reverse : {false, true}) {
    Level(std::string(R"("useManualReverseLevelStart": )") + (reverse ? "true" : "false"));
    parkwell::GameManager& g = Start(0);
    h.Step(2);
    EXPECT_EQ(g.selectedVehicleController->manualReverse, reverse);
    EXPECT_EQ(Shown(g.reverseImage), reverse);
    EXPECT_EQ(Shown(g.driveImage), !reverse);
    h.world().Destroy(manager);
    h.world().Destroy(g.selectedLevel.get());
    h.world().Destroy(g.selectedVehicle.get());
    h.Step();
  }
}

// Compares each draw with the one before it. With three candidates, a plain random pick would get
// through 50 draws without a repeat only about twice in a billion runs, so a missing exclusion
// shows up.
TEST_F(DescriptionCase, RandomSpawnNeverRepeatsAndTakesASingleCandidate) {
  Level(R"("useRandomSpawn": true, "spawnPositions": ["Spawn", "Brain", "Pre"])");
  parkwell::GameManager& g = Start(0);
  parkwell::LevelInfo& info = *g.levelInfo;
  for (int i = 0; i < 50; ++i) {
    const int last = info.lastSpawn;
    info.ChooseRandomSpawn();
    EXPECT_NE(info.lastSpawn, last);
  }
  // With one candidate left and the last index already 0, drawing until the index differs would
  // never end. The last index is set by hand because the earlier draws may have left it at 1 or 2,
  // outside the shortened list.
  info.spawnPositions.resize(1);
  info.lastSpawn = 0;
  info.ChooseRandomSpawn();  // must not hang
  EXPECT_EQ(info.lastSpawn, 0);
}

// The index and the control kind are different numbers: index 0 goes to 1 with kind 2, then 1 goes
// to 2 with kind 0. The index 2 lasts until the next step, where the controls set it to 0, and the
// following toggle gives kind 2 again.
TEST_F(Description, TheControlsToggleStepsThroughSteeringAndArrowsAndWraps) {
  parkwell::GameManager& g = Start(0);
  auto* canvas = h.Create("DriveControls");
  // The canvas stays inactive until the three buttons are assigned, so the controls come to life
  // with their references in place.
  canvas->SetActive(false);
  auto* controls = canvas->AddComponent<parkwell::MobileDriveButtons>();
  auto* left = h.Create("Left", canvas)->AddComponent<engine::TouchButton>();
  auto* right = h.Create("Right", canvas)->AddComponent<engine::TouchButton>();
  auto* brake = h.Create("Brake", canvas)->AddComponent<engine::TouchButton>();
  controls->leftButton = left;
  controls->rightButton = right;
  controls->brakeButton = brake;
  canvas->SetActive(true);
  auto& package = engine::VehiclePackage::Of(h.world());
  g.controlIndex = 0;
  g.OnToggleControls();
  EXPECT_EQ(package.mobileControlKind(), 2) << "steering wheel";
  EXPECT_EQ(g.controlIndex, 1);
  g.OnToggleControls();
  EXPECT_EQ(package.mobileControlKind(), 0) << "arrows";
  EXPECT_EQ(g.controlIndex, 2);
  h.Step();
  EXPECT_EQ(g.controlIndex, 0) << "the controls wrap an index of 2 back to 0 in the next frame";
  g.OnToggleControls();
  EXPECT_EQ(package.mobileControlKind(), 2);
}

TEST_F(Description, SaveLifeCounterCountsDownThenHidesAndDoesNotReset) {
  Start(0);
  h.prefs().SetInt(parkwell::keys::kTotalCoins, 300);
  h.prefs().SetInt(parkwell::keys::kLevelCoins, 20);
  auto* widget = h.Create("SaveLife");
  widget->SetActive(false);
  auto* counter = widget->AddComponent<parkwell::SaveLifeCounter>();
  counter->totalCoinTxt = h.Create("Total", widget)->AddComponent<engine::Text>();
  counter->counterTxt = h.Create("Count", widget)->AddComponent<engine::Text>();
  counter->counter = 3;
  widget->SetActive(true);
  EXPECT_EQ(counter->totalCoinTxt->text, "320");
  EXPECT_EQ(counter->counterTxt->text, "3");
  h.StepSeconds(1.05);
  EXPECT_EQ(counter->counterTxt->text, "2");
  h.StepSeconds(3.1);
  EXPECT_FALSE(widget->activeSelf());
  widget->SetActive(true);
  h.StepSeconds(1.1);
  EXPECT_FALSE(widget->activeSelf()) << "a second showing hides itself after a second";
}

TEST_F(Description, HouseAdsShowTipsCloseTheCardThemselvesAndCanBeSwitchedOff) {
  auto* o = h.Create("Ads");
  o->SetActive(false);
  auto* ads = o->AddComponent<parkwell::AdsManager>();
  ads->topLeftBanner = h.Create("Banner", o);
  ads->interstitial = h.Create("Card", o);
  ads->bannerTexts = {engine::Ref<engine::Text>(h.Create("Tip", o)->AddComponent<engine::Text>())};
  ads->tips = {"one", "two"};
  o->SetActive(true);
  ads->ShowTopLeftBanner();
  EXPECT_TRUE(ads->topLeftBanner->activeSelf());
  EXPECT_EQ(ads->bannerTexts[0]->text, "one");
  ads->ShowInterstitial();
  h.time().timeScale = 0;  // closes on real time, also in a paused game
  h.StepSeconds(3);
  EXPECT_FALSE(ads->interstitial->activeSelf());
  // The banner shown above has to be gone first; otherwise it would still be active at the end,
  // and the checks could not tell whether the switch had blocked the new request.
  ads->HideAllBanners();
  h.prefs().SetInt(parkwell::AdsManager::kHouseAdsOffKey, 1);
  ads->ShowTopLeftBanner();
  ads->ShowInterstitial();
  EXPECT_FALSE(ads->topLeftBanner->activeSelf());
  EXPECT_FALSE(ads->interstitial->activeSelf());
}
