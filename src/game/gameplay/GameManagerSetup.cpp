// GameManager: the mode's physics preset and speed limit, the engine start and stop, the gear buttons and the
// control kinds.
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/rules/Health.h"
#include "game/vehicle/MobileDriveButtons.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

// Prepares the spawned vehicle for its mode and takes it between stopped and running.
// DriveSettingsSetup copies a preset into the rigid body and the controller, testing the two
// separately, and SetVehiclePhysics picks the preset. UseEngineStartButton either stops the
// vehicle and waits for the player, whose press leads through OnEngineStart to EngineStartState,
// or goes straight to the in-game panel. The gear methods keep manualReverse and the button images
// in step. The vehicle references come from SpawnVehicle, so calls made before it leave the
// vehicle unchanged.
void GameManager::DriveSettingsSetup(const DriveSettings& p) {
  if (selectedVehicleRigidbody) {
    selectedVehicleRigidbody->mass = p.mass;
    selectedVehicleRigidbody->drag = p.drag;
    selectedVehicleRigidbody->angularDrag = p.angularDrag;
  }
  if (!selectedVehicleController) return;
  engine::VehicleController& c = *selectedVehicleController;
  c.gearShiftingDelay = p.gearShiftingDelay;
  c.gearShiftingThreshold = p.gearShiftingThreshold;
  c.clutchInertia = p.clutchInertia;
  c.maxEngineTorque = p.maxEngineTorque;
  c.maxEngineTorqueAtRPM = p.maxEngineTorqueAtRPM;
  c.brakeTorque = p.brakeTorque;
  c.maxspeed = p.maxspeed;
  c.downForce = p.downForce;
  c.minEngineRPM = p.minEngineRPM;
  c.maxEngineRPM = p.maxEngineRPM;
  c.steerAngle = p.steerAngle;
  c.highspeedsteerAngle = p.highspeedsteerAngle;
  c.highspeedsteerAngleAtspeed = p.highspeedsteerAngleAtspeed;
  c.antiRollFrontHorizontal = p.antiRollFrontHorizontal;
  c.antiRollRearHorizontal = p.antiRollRearHorizontal;
  c.antiRollVertical = p.antiRollVertical;
}

void GameManager::ParkingPhysics() { DriveSettingsSetup(parkingPhysics); }
void GameManager::CityWithOutTrailerPhysics() { DriveSettingsSetup(cityWithOutTrailerPhysics); }
void GameManager::CityWithTrailerPhysics() { DriveSettingsSetup(cityWithTrailerPhysics); }

// Mode 3 matches neither branch, so there the vehicle keeps the physics, trailer and health state
// it was spawned with.
void GameManager::SetVehiclePhysics() {
  auto trailer = [&](bool shown) {
    if (selectedVehicleMisc && selectedVehicleMisc->trailerObject) selectedVehicleMisc->trailerObject->SetActive(shown);
  };
  if (selectedMode == 0 || selectedMode == 1) {
    ParkingPhysics();
    trailer(false);
    if (livesContainer) livesContainer->SetActive(true);
    if (selectedVehicleHealth) selectedVehicleHealth->SetEnabled(true);
  } else if (selectedMode == 2) {
    // levelNumber counts from zero while the level assets count from one: value 0 loads Level_1
    // and drives without the trailer, value 1 loads Level_2 and drives with it.
    if (levelNumber % 2 != 0) {
      CityWithTrailerPhysics();
      trailer(true);
    } else {
      CityWithOutTrailerPhysics();
      trailer(false);
    }
    if (livesContainer) livesContainer->SetActive(false);
    if (selectedVehicleHealth) selectedVehicleHealth->SetEnabled(false);
  }
}

// The tests run in order and the flags can outrank the mode: mode 3 with useCareer set and
// useParking clear gets 100, and with the two reversed gets 20. It reaches 140 when both flags are
// equal. The values replace those of a preset, so a later DriveSettingsSetup overwrites them
// again.
void GameManager::SetPlayerMaxSpeed() {
  if (!selectedVehicleController) return;
  engine::VehicleController& c = *selectedVehicleController;
  if (selectedMode == 0 || (useCareer && !useParking)) {
    c.maxspeed = 100;
  } else if (selectedMode == 1 || selectedMode == 2 || (!useCareer && useParking)) {
    c.maxspeed = 20;
    c.maxEngineTorque = 150;
  } else if (selectedMode == 3) {
    c.maxspeed = 140;
  }
}

void GameManager::DriveVolume(float idle, float min, float max) {
  if (!selectedVehicleController) return;
  selectedVehicleController->idleEngineSoundVolume = idle;
  selectedVehicleController->minEngineSoundVolume = min;
  selectedVehicleController->maxEngineSoundVolume = max;
}

// Sets one level for the idle, minimum and maximum engine sounds, replacing the vehicle's own
// three; RestoreEngine brings those back.
void GameManager::ToggleVehicleEngine(bool state, float volume) {
  if (selectedVehicleController) {
    selectedVehicleController->engineRunning = state;
    selectedVehicleController->canControl = state;
  }
  if (toggleManualReverseObj) toggleManualReverseObj->SetActive(state);
  DriveVolume(volume, volume, volume);
}

void GameManager::StopVehicleEngine() {
  DisableDriveCanvas();
  // Y stays free, so the vehicle can still settle on the ground while it cannot slide away.
  FreezeVehicle(engine::kFreezePositionX | engine::kFreezePositionZ);
  ToggleVehicleEngine(false, 0);
  // The UseTimer test keeps timeRunning untouched in levels without a timer; the start and resume
  // paths make the same test.
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
}

void GameManager::OnEngineStart() {
  Click();
  StartSequence(EngineStartState());
}

void GameManager::OnEngineStop() { StopVehicleEngine(); }

// Runs as a sequence because the start sound needs time before the vehicle may move. All panels go
// off first, and controls, panel, constraints and engine come back together after 1.5 seconds,
// which undoes what StopVehicleEngine did.
engine::Sequence GameManager::EngineStartState() {
  GameStateToggle(false, false, false, false, false, false, false, false, false, false);
  if (engineStartButton) engineStartButton->interactable = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEngineStartSound();
  co_await engine::Wait(1.5);
  SetPlayerControls();
  EnableDriveCanvas();
  GameStateToggle(true, false, false, false, false, false, false, false, false, false);
  // Clears the X and Z freeze left by StopVehicleEngine; without this the engine would run but the
  // vehicle could not drive off.
  FreezeVehicle(engine::kConstraintsNone);
  ToggleVehicleEngine(true, 1);
  if (UseTimer) timeRunning = true;
  time().timeScale = 1;
  Volume(0.25f, sfxVolume);
}

void GameManager::UseEngineStartButton() {
  LevelInfo* info = runningInfo();
  // With no level data neither path is taken, and the panels stay as the caller left them.
  if (!info) return;
  if (info->useEngineStartButton) {
    StopVehicleEngine();
    GameStateToggle(false, false, false, false, false, false, true, false, false, false);
    if (engineStartPanel) engineStartPanel->SetActive(true);
  } else {
    if (engineStartPanel) engineStartPanel->SetActive(false);
    GameStateToggle(true, false, false, false, false, false, false, false, false, false);
  }
}

// This flips the direction rather than setting it, so it gives reverse when the vehicle was
// spawned with manualReverse false.
void GameManager::UseManualReverseOnLevelStart() {
  LevelInfo* info = runningInfo();
  if (info && info->useManualReverseLevelStart) OnManualReverseToggle();
}

// True means drive: the coloured drive image and the grey reverse image show, and false swaps both
// pairs.
void GameManager::ManualReverseButtonsState(bool state) {
  if (driveImage) driveImage->SetActive(state);
  if (driveImageGrey) driveImageGrey->SetActive(!state);
  if (reverseImage) reverseImage->SetActive(!state);
  if (reverseImageGrey) reverseImageGrey->SetActive(state);
}

void GameManager::OnManualReverseToggle() {
  if (!selectedVehicleController) return;
  const bool s = selectedVehicleController->manualReverse;
  selectedVehicleController->manualReverse = !s;
  // The old value is the right argument here: if s was true the vehicle was in reverse and is now
  // in drive, which is what true displays.
  ManualReverseButtonsState(s);
}

void GameManager::OnDriveButton() {
  // Already in drive means nothing to do, so a repeated press plays no gear sound. OnReverseButton
  // mirrors this.
  if (!selectedVehicleController || !selectedVehicleController->manualReverse) return;
  selectedVehicleController->manualReverse = false;
  ManualReverseButtonsState(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayGearSwitchSound();
}

void GameManager::OnReverseButton() {
  if (!selectedVehicleController || selectedVehicleController->manualReverse) return;
  selectedVehicleController->manualReverse = true;
  ManualReverseButtonsState(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayGearSwitchSound();
}

// Applies the saved choice: 0 steering, 1 arrows, 2 gyro, 3 joystick. Another value leaves the
// current controls alone.
void GameManager::SetPlayerControls() {
  MobileDriveButtons* controls = MobileDriveButtons::Instance();
  if (!controls) return;
  switch (prefs().GetInt(keys::kControls)) {
    case 1: controls->ChangeControlsToArrows(); break;
    case 0: controls->ChangeControlsToSteering(); break;
    case 2: controls->ChangeControlsToGyro(); break;
    case 3: controls->ChangeControlsToJoyStick(); break;
    default: break;
  }
}

// Applies the control kind at controlIndex and then moves the index on, so from 0 successive calls
// give steering, arrows, gyro. A saved value of 3 returns early, which lets the joystick set by
// SetPlayerControls stand during Start.
void GameManager::CheckActiveControls() {
  MobileDriveButtons* controls = MobileDriveButtons::Instance();
  if (controlIndex < 0 || controlIndex > 2) return;
  if (controls) {
    if (controlIndex == 0) controls->ChangeControlsToSteering();
    else if (controlIndex == 1) controls->ChangeControlsToArrows();
    else controls->ChangeControlsToGyro();
  }
  controlIndex += 1;
}

// Changes the mute switches and leaves the volume levels, set through Volume, as they are. Any
// stored value other than 0 mutes.
void GameManager::SetGameVolume() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (sound->bgAudioSource) sound->bgAudioSource->SetMute(prefs().GetInt(keys::kMusicMute) != 0);
  if (sound->sfxAudioSource) sound->sfxAudioSource->SetMute(prefs().GetInt(keys::kSfxMute) != 0);
}

void GameManager::VolumeSlider(engine::AudioSource* _audioSource, engine::Slider* _slider, std::string_view _key) {
  if (!_slider) return;
  if (_audioSource) _audioSource->SetVolume(_slider->value);
  prefs().SetFloat(_key, _slider->value);
}

}  // namespace parkwell
