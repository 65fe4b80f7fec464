// GameManager: creation (selections, level, vehicle, environment), the first frame's set-up, and putting the
// vehicle in place.
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/VehiclePackage.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/EnvironmentMisc.h"
#include "game/gameplay/Format.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TemplatePaths.h"
#include "game/gameplay/TimerController.h"
#include "game/rules/Health.h"
#include "game/vehicle/VehicleCameraDistance.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {
const char* kOpenWorldPath = "Levels/TrafficMode/OpenWorld";
const char* kParkingEnvironment = "Environment/ParkingEnvironment";
const char* kCityEnvironment = "Environment/EuroCityEnvironment";
}  // namespace

void GameManager::Awake() {
  selectedMode = prefs().GetInt(keys::kModeSelected);
  levelNumber = StoredIndex(prefs(), keys::kSelectedLevel);
  vehicleNumber = StoredIndex(prefs(), keys::kSelectedVehicle);
  controlIndex = prefs().GetInt(keys::kControls);
  sfxVolume = StoredVolume(prefs(), keys::kSFXVolume);
  levelType = prefs().GetInt(keys::kLevelType);
  ResolveReferences();

  switch (selectedMode) {
    case 0:
    case 1:
    case 2: InstantiateLevel(TrackPrefix(selectedMode)); break;
    case 3: {
      freeMode = engine::Instantiate(world(), kOpenWorldPath);
      if (freeMode) openWorldinfo = freeMode->GetComponent<LevelInfo>();
      if (openWorldinfo) {
        openWorldinfo->ChooseRandomSpawn();
        if (!openWorldinfo->useTimer && timerContainer) timerContainer->SetActive(false);
        if (!openWorldinfo->useLevelNumber) {
          if (levelNumberContainer) levelNumberContainer->SetActive(false);
          if (livesTransform && levelNumberBGTransform) {
            livesTransform->anchoredPosition = levelNumberBGTransform->anchoredPosition;
          }
        }
      }
      break;
    }
    default: break;
  }

  SpawnVehicle();

  // A level built for a place of its own (the car park, the harbour, the farm course) names it; every other level
  // of modes 0 to 2 is played in its mode's environment.
  if (levelInfo && !levelInfo->environmentPath.empty() && selectedMode != 3) {
    InstantiateEnvironment(levelInfo->environmentPath);
  } else if (selectedMode == 0 || selectedMode == 1) {
    InstantiateEnvironment(kParkingEnvironment);
  } else if (selectedMode == 2) {
    InstantiateEnvironment(kCityEnvironment);
  }
}

void GameManager::ResolveReferences() {
  // Scene files name objects and the loader hands over the component of the field's kind, so there is
  // nothing left to look up except the timer, which lives on this object.
  if (!timeController) timeController = GetComponent<TimerController>();
}

// The saved number counts from zero and the assets from one, so 0 with the easy prefix gives
// Levels/EasyParking/Level_1. If nothing could be created, LevelSetup returns at once and
// SpawnVehicle has no spawn point to use.
void GameManager::InstantiateLevel(const std::string& pathPrefix) {
  selectedLevel = engine::Instantiate(world(), pathPrefix + std::to_string(levelNumber + 1));
  LevelSetup();
}

void GameManager::LevelSetup() {
  if (!selectedLevel) return;
  levelInfo = selectedLevel->GetComponent<LevelInfo>();
  if (!levelInfo) return;
  // The number on screen comes from the level's own data, not from the saved selection.
  if (levelNumberText) levelNumberText->text = std::to_string(levelInfo->levelNumber);
  UseTimer = levelInfo->useTimer;
  if (!UseTimer && timerContainer) timerContainer->SetActive(false);
}

// Takes a level already listed in easyParkingLevels instead of creating one. The index is
// zero-based, and one outside the list changes nothing.
void GameManager::EnableLevel(int index) {
  if (index < 0 || index >= static_cast<int>(easyParkingLevels.size())) return;
  selectedLevel = easyParkingLevels[index];
  if (selectedLevel) selectedLevel->SetActive(true);
  LevelSetup();
}

void GameManager::InstantiateEnvironment(const std::string& path) {
  selectedEnvironment = engine::Instantiate(world(), path);
  // The scene cannot point at an environment made at run time, so its data is taken from the new copy.
  if (selectedEnvironment) {
    // When the new copy has no EnvironmentMisc, the earlier reference is kept rather than cleared.
    if (auto* misc = selectedEnvironment->GetComponent<EnvironmentMisc>()) selectedEnvironmentMisc = misc;
  }
}

// Places the vehicle at the level's spawn point, or creates it without a given position when there
// is none. Modes outside 0 to 3 get no vehicle. Components may be absent, so the results are
// tested before use here and in later methods.
void GameManager::SpawnVehicle() {
  engine::Transform* spawn = nullptr;
  if (selectedMode >= 0 && selectedMode <= 2 && levelInfo) spawn = levelInfo->spawnPosition.get();
  if (selectedMode == 3 && openWorldinfo) spawn = openWorldinfo->spawnPosition.get();
  if (selectedMode >= 0 && selectedMode <= 3) {
    const std::string path = kVehiclePrefix + std::to_string(vehicleNumber + 1);
    selectedVehicle = spawn ? engine::Instantiate(world(), path, spawn->position(), spawn->rotation())
                            : engine::Instantiate(world(), path);
  }
  if (!selectedVehicle) return;
  engine::SceneObject& vehicle = *selectedVehicle;
  selectedVehicleController = vehicle.GetComponent<engine::VehicleController>();
  if (selectedVehicleController) {
    // Saved now because MuteEngine and ToggleVehicleEngine overwrite the controller's volumes;
    // RestoreEngine reads these copies.
    selectedVehicleIdleVolume = selectedVehicleController->idleEngineSoundVolume;
    selectedVehicleMinVolume = selectedVehicleController->minEngineSoundVolume;
    selectedVehicleMaxVolume = selectedVehicleController->maxEngineSoundVolume;
  }
  selectedVehicleMisc = vehicle.GetComponent<VehicleMisc>();
  selectedVehicleRigidbody = vehicle.GetComponent<engine::RigidBody>();
  // Puts the body to rest so that it does not start moving while the scene is still being set up.
  if (selectedVehicleRigidbody) selectedVehicleRigidbody->Sleep();
  selectedVehicleHealth = vehicle.GetComponent<Health>();
  if (selectedVehicleHealth) {
    if (healthImage) healthImage->fillAmount = selectedVehicleHealth->chances;
    if (livesText) livesText->text = FormatNumber(selectedVehicleHealth->chances);
  }
  selectedVehicleCameraDistance = vehicle.GetComponent<VehicleCameraDistance>();
  // Points at the vehicle's own transform, so a reset works from where the vehicle currently is
  // unless another transform is stored here.
  selectedVehicleLastTransform = &vehicle.transform();
  // The package drives the player's vehicle from the on-screen controls.
  if (selectedVehicleController) engine::VehiclePackage::Of(world()).SetPlayerVehicle(selectedVehicleController.get());
}

void GameManager::Start() {
  Volume(0.25f, sfxVolume);
  time().timeScale = 1;
  levelStartedAt = time().time;
  hasWon = false;
  onWon = false;
  if (damage) damage->SetActive(false);
  if (objectiveContainer) objectiveContainer->SetActive(false);
  GameStateToggle(false, false, false, false, false, false, false, false, false, false);
  EnableCanvas();
  ManualReverseButtonsState(true);
  DisableRefectionProbes();
  SetPlayerControls();
  CheckActiveControls();
  SetQualitySettings();
  SetVehiclePhysics();
  UseManualReverseOnLevelStart();
  UseEngineStartButton();
  if (useRandomBGMusic) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGSound();
  }
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->HideAllBanners();
    ads->ShowTopLeftBanner();
  }
}

// Takes X, Z and rotation from the target but keeps the vehicle's height. With the target at (10,
// 0, 5) and the vehicle at height 1.2, the result is (10, 1.2, 5).
void GameManager::SetVehicleTransform(engine::Transform* target) {
  if (!target || !selectedVehicle) return;
  engine::Transform& t = selectedVehicle->transform();
  const engine::Vec3 p = target->position();
  t.SetPosition({p.x, t.position().y, p.z});
  t.SetRotation(target->rotation());
  if (selectedVehicleRigidbody) {
    // Speed and spin are cleared, otherwise the vehicle would carry its old motion on from the new
    // place.
    selectedVehicleRigidbody->SetVelocity({0, 0, 0});
    selectedVehicleRigidbody->SetAngularVelocity({0, 0, 0});
    selectedVehicleRigidbody->Sleep();
  }
}

void GameManager::ResetPlayerTransform(engine::Transform* target) {
  if (!target || !selectedVehicle) return;
  engine::Transform& t = selectedVehicle->transform();
  const engine::Vec3 p = target->position();
  // Copied first: the target may be the vehicle's own transform.
  const engine::Quat r = target->rotation();
  // The 2.5 units of lift free the vehicle from whatever it is stuck in. With its own transform at
  // (3, 1, 4) as target it goes to (3, 3.5, 4), and a second reset from there adds another 2.5.
  t.SetPosition({p.x, p.y + 2.5f, p.z});
  t.SetRotation(r);
  if (selectedVehicleRigidbody) {
    selectedVehicleRigidbody->SetVelocity({0, 0, 0});
    selectedVehicleRigidbody->SetAngularVelocity({0, 0, 0});
    selectedVehicleRigidbody->Sleep();
  }
}

void GameManager::OnResetVehicleTransform() { ResetPlayerTransform(selectedVehicleLastTransform.get()); }

// The values fill TrackCounts by position, so their order has to match the order of its members.
TrackCounts GameManager::trackCounts() const {
  return {modeOneLevelsLength, modeTwoLevelsLenght, modeThirdLevelsLength, modeForthLevelsLength,
          modeFifthLevelsLength};
}

// Gives the level data for the current mode. The result is null for other modes, and also when the
// level or its LevelInfo could not be obtained, so callers must test it.
LevelInfo* GameManager::runningInfo() const {
  if (selectedMode >= 0 && selectedMode <= 2) return levelInfo.get();
  if (selectedMode == 3) return openWorldinfo.get();
  return nullptr;
}

}  // namespace parkwell
