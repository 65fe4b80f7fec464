// Level description: the timer and coins at creation, the opening objective or cut scene, and the cut scenes
// with their two endings (plain, and the middle one that swaps the trailer).
#include "game/gameplay/LevelInfo.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/TimerController.h"
#include "game/vehicle/VehicleCameraDistance.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool state) {
  if (o) o->SetActive(state);
}
// The house banners keep off the screen while a cut scene plays.
void HoldBanners(bool hold) {
  if (AdsManager* ads = AdsManager::Instance()) ads->HoldBanners(hold);
}
}  // namespace

// GameManager::Awake finds its timer before it creates the level, so timeController can be filled
// here. A level without a timer leaves the time alone, but the coins are reset either way.
void LevelInfo::Awake() {
  GameManager* gm = GameManager::Instance();
  if (useTimer && gm && gm->timeController) gm->timeController->time = levelTime;
  const int coins = ResetLevelCoins(prefs());
  if (gm) gm->levelCoins = coins;
}

// The first matching branch wins: start cut scene, text objective, sprite objective, timer, plain
// start. A level with both a timer and an objective therefore does not start its timer here;
// EngineStartState does that once the player starts the engine. When both objective kinds are set,
// the sprite is used.
void LevelInfo::Start() {
  GameManager* gm = GameManager::Instance();
  if (useLevelStartCutScene) {
    PlayLevelStartCutScene();
  } else if (showLevelStartObjective && !useObjectiveSprite) {
    if (gm) {
      if (gm->objectiveText) gm->objectiveText->text = startObjectiveText;
      // Hides the driving controls and mutes the engine while the player reads the text.
      gm->ObjectiveState(false, 0, false);
      if (gm->objectiveContainer) gm->objectiveContainer->SetActive(true);
    }
  } else if (useObjectiveSprite) {
    if (gm) {
      if (gm->objectiveImage) {
        gm->objectiveImage->sprite = levelObjectiveUI.objectiveSprite;
        // Has to follow the sprite assignment, since the native size is taken from the sprite.
        gm->objectiveImage->SetNativeSize();
      }
      if (gm->objectiveRuleImage) {
        gm->objectiveRuleImage->sprite = levelObjectiveUI.objectiveRuleSprite;
        gm->objectiveRuleImage->SetNativeSize();
      }
      // Held back so that it does not compete with the objective; OnObjectiveOk shows it again in
      // modes 0 to 2.
      if (gm->engineStartPanel) gm->engineStartPanel->SetActive(false);
      if (gm->objectiveContainer) gm->objectiveContainer->SetActive(true);
    }
  } else if (useTimer) {
    if (gm) gm->timeRunning = true;
  } else {
    if (useLevelEndCutScene) {
      Show(cutSceneContainer, false);
      Show(levelEndCutSceneObj, false);
      Show(brainCamera, false);
    }
    if (useLevelMidCutScene) {
      Show(cutSceneContainer, false);
      Show(levelMidCutSceneObj, false);
      Show(brainCamera, false);
    }
    // These objects stay hidden until MiddleEnding switches them on.
    ToggleObjects(togglePostCSObjects, false);
  }
}

// Picks a spawn point different from the last one by drawing again on a match. With three
// positions and lastSpawn 1, a draw of 1 is thrown away and a draw of 2 is taken. Without random
// spawn, or with an empty list, spawnPosition keeps its configured value. Call it before the
// vehicle is spawned.
void LevelInfo::ChooseRandomSpawn() {
  if (!useRandomSpawn || spawnPositions.empty()) return;
  const int n = static_cast<int>(spawnPositions.size());
  // One candidate cannot differ from itself: take it rather than draw for ever.
  int index = n == 1 ? 0 : random().Range(0, n);
  while (n > 1 && index == lastSpawn) index = random().Range(0, n);
  lastSpawn = index;
  spawnPosition = spawnPositions[index];
}

// Start tests the flag before calling, so the else branch serves other callers, for whom it just
// turns the cut scene camera off.
void LevelInfo::PlayLevelStartCutScene() {
  if (useLevelStartCutScene) PlayCutScene(levelStartCutSceneObj.get(), levelStartCutSceneDisableDelay);
  else Show(brainCamera, false);
}

void LevelInfo::EnableLevelMidCutScene() {
  if (!useLevelMidCutScene) return;
  PlayCutScene(levelMidCutSceneObj.get(), levelMidCutSceneDisableDelay);
  // The vehicle is hidden for the length of the scene. MiddleEnding shows it again and PlainEnding
  // does not, so the mid scene relies on useLevelMidDisableCutScene to get it back.
  if (GameManager* gm = GameManager::Instance(); gm && gm->selectedVehicle) gm->selectedVehicle->SetActive(false);
}

// Hides the vehicle like the mid scene does. If PlainEnding closes the scene, the vehicle remains
// hidden afterwards.
void LevelInfo::EnableLevelEndCutScene() {
  if (!useLevelEndCutScene) return;
  PlayCutScene(levelEndCutSceneObj.get(), levelEndCutSceneDisableDelay);
  if (GameManager* gm = GameManager::Instance(); gm && gm->selectedVehicle) gm->selectedVehicle->SetActive(false);
}

void LevelInfo::ToggleOpenWorldLevels(bool state) { ToggleObjects(openWorldLevels, state); }

void LevelInfo::ToggleObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool state) {
  for (const auto& o : objects) Show(o, state);
}

void LevelInfo::ToggleCutSceneAnimators(bool state) {
  for (const auto& a : cutSceneAnimators) {
    if (a) a->SetEnabled(state);
  }
}

// The callers pass opposite values, so that either the cut scene camera or the gameplay camera
// with its audio listener is on, not both.
void LevelInfo::ToggleCutSceneObjects(bool gameplayState, bool cutSceneState) {
  Show(cutSceneContainer, cutSceneState);
  Show(brainCamera, cutSceneState);
  if (GameManager* gm = GameManager::Instance()) {
    if (gm->camera) gm->camera->SetEnabled(gameplayState);
    if (gm->driveAudioListener) gm->driveAudioListener->SetEnabled(gameplayState);
  }
}

void LevelInfo::PlayCutScene(engine::SceneObject* cutScene, float delay) {
  ToggleCutSceneObjects(false, true);
  HoldBanners(true);
  GameManager* gm = GameManager::Instance();
  if (gm) {
    gm->DisableCanvas();
    gm->GameStateToggle(false, false, false, false, false, false, false, false, false, false);
    if (gm->selectedVehicleRigidbody) {
      gm->selectedVehicleRigidbody->constraints = engine::kFreezePositionX | engine::kFreezePositionZ;
    }
  }
  if (cutScene) cutScene->SetActive(true);
  ToggleCutSceneAnimators(true);
  ToggleObjects(togglePreCSObjects, false);
  engine::Ref<engine::SceneObject> ref(cutScene);
  if (useDisableCutScene) StartSequence(PlainEnding(ref, delay));
  if (useLevelMidDisableCutScene) StartSequence(MiddleEnding(ref, delay));
}

engine::Sequence LevelInfo::PlainEnding(engine::Ref<engine::SceneObject> cutScene, float delay) {
  co_await engine::Wait(delay);
  if (cutScene) cutScene->SetActive(false);
  ToggleCutSceneObjects(true, false);
  HoldBanners(false);
  GameManager* gm = GameManager::Instance();
  if (gm) gm->EnableGameplayCanvas();
  ToggleCutSceneAnimators(false);
  ToggleObjects(togglePreCSObjects, true);
  if (gm) {
    const bool engineStart = gm->levelInfo && gm->levelInfo->useEngineStartButton;
    if (engineStart) gm->GameStateToggle(false, false, false, false, false, false, true, false, false, false);
    else gm->GameStateToggle(true, false, false, false, false, false, false, false, false, false);
    if (gm->selectedVehicleRigidbody) gm->selectedVehicleRigidbody->constraints = engine::kConstraintsNone;
    if (showLevelStartObjective) gm->ObjectiveState(false, 0, false);
  }
}

engine::Sequence LevelInfo::MiddleEnding(engine::Ref<engine::SceneObject> cutScene, float delay) {
  co_await engine::Wait(delay);
  GameManager* gm = GameManager::Instance();
  if (cutScene) cutScene->SetActive(false);
  if (gm && gm->selectedVehicle) gm->selectedVehicle->SetActive(true);
  ToggleCutSceneObjects(true, false);
  HoldBanners(false);
  if (gm) gm->EnableGameplayCanvas();
  ToggleCutSceneAnimators(false);
  if (gm) {
    gm->EnableDriveCanvas();
    gm->GameStateToggle(true, false, false, false, false, false, false, false, false, false);
    if (gm->selectedVehicleRigidbody) gm->selectedVehicleRigidbody->constraints = engine::kConstraintsNone;
  }
  ToggleObjects(togglePostCSObjects, true);
  if (gm && gm->UseTimer) gm->timeRunning = true;
  if (midCutScenesCounter < totalMidCutScenes) {
    midCutScenesCounter += 1;
  } else if (gm && gm->levelInfo) {
    gm->levelInfo->useLevelMidDisableCutScene = false;
  }
  // The swap is the cargo levels' pick-up and drop-off. A level whose middle cut scenes swap no trailer (a
  // total of 0: a bay on the way of a parking level) gets its car back as it was.
  if (!gm || totalMidCutScenes <= 0) co_return;
  VehicleMisc* misc = gm->selectedVehicleMisc.get();
  const bool trailerShown = misc && misc->trailerObject && misc->trailerObject->activeSelf();
  if (trailerShown) {
    gm->CityWithOutTrailerPhysics();
    misc->trailerObject->SetActive(false);
    if (gm->selectedVehicleCameraDistance) gm->selectedVehicleCameraDistance->trailerAttached = false;
  } else {
    gm->CityWithTrailerPhysics();
    if (misc && misc->trailerObject) misc->trailerObject->SetActive(true);
    if (gm->selectedVehicleCameraDistance) gm->selectedVehicleCameraDistance->trailerAttached = true;
  }
}

// The animator is held off from the start so that its animation waits for the player to reach the
// trigger.
void CutSceneToggler::Start() {
  animator = GetComponent<engine::Animator>();
  if (animator) animator->SetEnabled(false);
}

void CutSceneToggler::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // With neither flag set the trigger does nothing. The animator is not switched off again when
  // the player leaves.
  if ((isLoading || isUnloading) && animator) animator->SetEnabled(true);
}

ENGINE_REGISTER_TYPE(LevelInfo) {
  type.Field("useLevelNumber", &LevelInfo::useLevelNumber);
  type.Field("levelNumber", &LevelInfo::levelNumber);
  type.Field("spawnPosition", &LevelInfo::spawnPosition);
  type.Field("levelWinDelay", &LevelInfo::levelWinDelay);
  type.Field("useTimer", &LevelInfo::useTimer);
  type.Field("levelTime", &LevelInfo::levelTime);
  type.Field("brainCamera", &LevelInfo::brainCamera);
  type.Field("cutSceneContainer", &LevelInfo::cutSceneContainer);
  type.Field("skipButtonDelay", &LevelInfo::skipButtonDelay);
  type.Field("playerHealth", &LevelInfo::playerHealth);
  type.Field("useDisableCutScene", &LevelInfo::useDisableCutScene);
  type.Field("useLevelMidDisableCutScene", &LevelInfo::useLevelMidDisableCutScene);
  type.Field("useManualReverseLevelStart", &LevelInfo::useManualReverseLevelStart);
  type.Field("useEngineStartButton", &LevelInfo::useEngineStartButton);
  type.Field("cutSceneAnimators", &LevelInfo::cutSceneAnimators);
  type.Field("togglePreCSObjects", &LevelInfo::togglePreCSObjects);
  type.Field("togglePostCSObjects", &LevelInfo::togglePostCSObjects);
  type.Field("useRandomSpawn", &LevelInfo::useRandomSpawn);
  type.Field("spawnPositions", &LevelInfo::spawnPositions);
  type.Field("lastSpawn", &LevelInfo::lastSpawn);
  type.Field("useOpenWorldLevels", &LevelInfo::useOpenWorldLevels);
  type.Field("openWorldLevels", &LevelInfo::openWorldLevels);
  type.Field("useObjectiveSprite", &LevelInfo::useObjectiveSprite);
  type.Field("levelObjectiveUI", &LevelInfo::levelObjectiveUI);
  type.Field("showLevelStartObjective", &LevelInfo::showLevelStartObjective);
  type.Field("startObjectiveText", &LevelInfo::startObjectiveText);
  type.Field("useLevelStartCutScene", &LevelInfo::useLevelStartCutScene);
  type.Field("levelStartCutSceneObj", &LevelInfo::levelStartCutSceneObj);
  type.Field("levelStartCutSceneDisableDelay", &LevelInfo::levelStartCutSceneDisableDelay);
  type.Field("useLevelMidCutScene", &LevelInfo::useLevelMidCutScene);
  type.Field("levelMidCutSceneObj", &LevelInfo::levelMidCutSceneObj);
  type.Field("levelMidCutSceneDisableDelay", &LevelInfo::levelMidCutSceneDisableDelay);
  type.Field("midCutScenesCounter", &LevelInfo::midCutScenesCounter);
  type.Field("totalMidCutScenes", &LevelInfo::totalMidCutScenes);
  type.Field("useLevelEndCutScene", &LevelInfo::useLevelEndCutScene);
  type.Field("levelEndCutSceneObj", &LevelInfo::levelEndCutSceneObj);
  type.Field("levelEndCutSceneDisableDelay", &LevelInfo::levelEndCutSceneDisableDelay);
  type.Field("environmentPath", &LevelInfo::environmentPath);
  type.Method("PlayLevelStartCutScene", &LevelInfo::PlayLevelStartCutScene);
  type.Method("EnableLevelMidCutScene", &LevelInfo::EnableLevelMidCutScene);
  type.Method("EnableLevelEndCutScene", &LevelInfo::EnableLevelEndCutScene);
  type.Method("ToggleOpenWorldLevels", &LevelInfo::ToggleOpenWorldLevels);
  type.Method("ToggleCutSceneAnimators", &LevelInfo::ToggleCutSceneAnimators);
  type.Method("ToggleCutSceneObjects", &LevelInfo::ToggleCutSceneObjects);
}

// The animator is not registered, since Start looks it up on the same object.
ENGINE_REGISTER_TYPE(CutSceneToggler) {
  type.Field("isLoading", &CutSceneToggler::isLoading);
  type.Field("isUnloading", &CutSceneToggler::isUnloading);
}

// The pair of pictures LevelInfo::Start puts into the objective and rule images.
ENGINE_REGISTER_TYPE(LevelObjectiveUISO) {
  type.Field("objectiveSprite", &LevelObjectiveUISO::objectiveSprite);
  type.Field("objectiveRuleSprite", &LevelObjectiveUISO::objectiveRuleSprite);
}

// Several names repeat those of LevelInfo, but the fields are registered separately, so a change
// to one type does not carry over to the other.
ENGINE_REGISTER_TYPE(LevelInfoData) {
  type.Field("selectedLevelType", &LevelInfoData::selectedLevelType);
  type.Field("levelNumber", &LevelInfoData::levelNumber);
  type.Field("totalLevels", &LevelInfoData::totalLevels);
  type.Field("useTimer", &LevelInfoData::useTimer);
  type.Field("levelTime", &LevelInfoData::levelTime);
  type.Field("playerHealth", &LevelInfoData::playerHealth);
  type.Field("useManualReverseLevelStart", &LevelInfoData::useManualReverseLevelStart);
}

}  // namespace parkwell
