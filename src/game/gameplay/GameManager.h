// The centre of the gameplay scene: it reads the player's choices, builds the level, spawns the vehicle, runs
// the game states and panels, and ends the level with a win or a failure. One per gameplay scene; level objects
// reach it through Instance(). Its operations are split over files by concern:
//   GameManagerStartup.cpp   creation and the first frame, spawning, vehicle placement
//   GameManagerStates.cpp    panels, canvases, pause / settings / resume / loading, in-game buttons
//   GameManagerOutcome.cpp   win, failure, rewards, unlocking, next level, rate us
//   GameManagerSetup.cpp     physics presets, speed limits, engine start and stop, gears, control kinds
//   GameManagerLighting.cpp  graphics quality, reflection probes, lighting presets and weather
//   GameManagerOpenWorld.cpp the play screen of the open world's challenge entrances
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/DriveSettings.h"
#include "game/gameplay/OutcomeReport.h"
#include "game/gameplay/SaveData.h"
#include "game/parking/ParkingScore.h"

namespace parkwell {

class LevelInfo;
class TimerController;
class VehicleMisc;
class Health;
class VehicleCameraDistance;
class EnvironmentMisc;

class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager> {
 public:
  // A lighting preset of the scene: ambient light, fog, sky, the sun's colour and the probe that goes with it.
  struct LightSettings {
    ENGINE_RECORD;
    bool gradientColor = false;  // sky, equator and ground ambient; otherwise the sky colour alone
    engine::Color skyColor{0.5f, 0.55f, 0.6f, 1}, equatorColor{0.4f, 0.4f, 0.4f, 1}, groundColor{0.2f, 0.2f, 0.2f, 1};
    float colorIntensity = 1;
    bool fog = false;
    engine::Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.01f;
    engine::MaterialPtr skyBox;  // null: the renderer's built-in sky
    bool changeColor = false;
    engine::Ref<engine::Light> directionalLight;
    engine::Color directionalLightColor{1, 1, 1, 1};
    bool reflectionProbe = false;
    engine::Ref<engine::SceneObject> reflectionProbeObj;
  };

  // ---- Selections, read from the settings store when created.
  int selectedMode = 0;
  int levelNumber = 0;
  int vehicleNumber = 0;
  int controlIndex = 0;
  float sfxVolume = 0;
  int levelType = 0;

  // ---- Level.
  engine::Ref<engine::SceneObject> selectedLevel;
  engine::Ref<LevelInfo> levelInfo;
  engine::Ref<LevelInfo> openWorldinfo;
  engine::Ref<engine::SceneObject> freeMode;
  std::vector<engine::Ref<engine::SceneObject>> easyParkingLevels;
  engine::Ref<engine::SceneObject> selectedEnvironment;
  engine::Ref<EnvironmentMisc> selectedEnvironmentMisc;
  bool UseTimer = false;
  int modeOneLevelsLength = 0;
  int modeTwoLevelsLenght = 0;
  int modeThirdLevelsLength = 0;
  int modeForthLevelsLength = 0;
  int modeFifthLevelsLength = 0;
  int levelWinReward = 0;
  int levelCoins = 0;
  // What the first win of the run credited, and why the first failure happened, for the panels to say.
  std::optional<WinCredit> winCredit;
  FailReason failReason = FailReason::Unknown;

  // ---- The spawned vehicle.
  engine::Ref<engine::SceneObject> selectedVehicle;
  engine::Ref<engine::VehicleController> selectedVehicleController;
  engine::Ref<VehicleMisc> selectedVehicleMisc;
  engine::Ref<engine::RigidBody> selectedVehicleRigidbody;
  engine::Ref<Health> selectedVehicleHealth;
  engine::Ref<VehicleCameraDistance> selectedVehicleCameraDistance;
  engine::Ref<engine::Transform> selectedVehicleLastTransform;
  float selectedVehicleIdleVolume = 0, selectedVehicleMinVolume = 0, selectedVehicleMaxVolume = 0;

  // ---- Scene references.
  engine::Ref<engine::Light> directionalLight;
  engine::Ref<TimerController> timeController;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::AudioListener> driveAudioListener;
  engine::Ref<engine::Behaviour> driveCamera;
  engine::Ref<engine::CanvasGroup> driveCanvasGroup;
  engine::Ref<engine::GraphicRaycaster> driveGraphicRaycaster;
  engine::Ref<engine::CanvasGroup> gameplayCanvasGroup;
  engine::Ref<engine::GraphicRaycaster> gamePlayGraphicRaycaster;
  engine::Ref<engine::Image> objectiveImage;
  engine::Ref<engine::Image> objectiveRuleImage;
  engine::Ref<engine::Text> livesText;
  engine::Ref<engine::Image> warningImage;
  engine::Ref<engine::Button> engineStartButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> objectiveText;

  // ---- Heads-up display.
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::SceneObject> timerContainer, levelNumberContainer, livesContainer;
  engine::Ref<engine::Image> healthImage;
  engine::Ref<engine::Text> levelCoinsText, speedText;
  engine::Ref<engine::SceneObject> damage, wrongWay;
  engine::Ref<engine::Image> flashImage;
  engine::Ref<engine::SceneObject> rawImageContainer;
  engine::Ref<engine::RectTransform> livesTransform, levelNumberBGTransform, levelBGTransform, livesBGTransform;
  engine::Ref<engine::SceneObject> objectiveContainer;
  engine::Ref<engine::SceneObject> levelPlayScreen;

  // ---- Panels.
  engine::Ref<engine::SceneObject> inGameState, levelPauseState, levelFailedState, levelWinState, rateUsState,
      adsLoadingState, loadingState, engineStateState, settingsState, congratsState;
  engine::Ref<engine::SceneObject> engineStartPanel;
  engine::Ref<engine::SceneObject> driveImage, driveImageGrey, reverseImage, reverseImageGrey;
  engine::Ref<engine::SceneObject> toggleManualReverseObj;

  // ---- Flags.
  bool hasWon = false, onWon = false, useCareer = false, useParking = false, addCoins = false, showAds = false,
       winPanelStateEnabled = false, showWinPanel = false, timeRunning = false, useRandomBGMusic = false;
  // The running level is a courier job a level pickup made in the open world, not a challenge: it is played on
  // the challenges' index, so its win must leave their progress and the index itself where they are.
  bool courierJob = false;

  // ---- Presets.
  DriveSettings parkingPhysics, cityWithOutTrailerPhysics, cityWithTrailerPhysics;
  std::vector<engine::Ref<engine::SceneObject>> reflectionProbes;
  int totalLightSettings = 3;
  engine::Ref<engine::SceneObject> rainParticlesObj, snowParticlesObj;
  LightSettings sunnySceneLight, rainySceneLight, nightSceneLight;

  // ---- The parking score: the car's arrival at the bay that wins, and when the level began.
  ParkingArrival parkingArrival;
  double levelStartedAt = 0;
  bool parkingAidsUsed = false;  // the parking sensors warned during the level
  // The cones the player's car knocked this level, each once; compared by address only, never followed.
  std::vector<const engine::SceneObject*> conesKnocked;
  int kerbTouches = 0;   // times the player's car rode up onto a kerb
  bool onKerb = false;   // a wheel of it stood on one at the last fixed step

  // ---- Start-up and spawning.
  void Awake() override;
  void Start() override;
  void InstantiateLevel(const std::string& pathPrefix);
  void LevelSetup();
  void EnableLevel(int index);
  void InstantiateEnvironment(const std::string& path);
  void SetVehicleTransform(engine::Transform* target);
  void ResetPlayerTransform(engine::Transform* target);
  void OnResetVehicleTransform();

  // ---- States and panels.
  void GameStateToggle(bool inGame, bool levelPause, bool levelFailed, bool levelWin, bool rateUs, bool loading,
                       bool engineStart, bool settings, bool congrats, bool adsLoading);
  void ToggleCanvas(engine::CanvasGroup* group, engine::GraphicRaycaster* blocker, float alpha, bool interactable,
                    bool touches);
  void EnableCanvas();
  void DisableCanvas();
  void EnableDriveCanvas();
  void DisableDriveCanvas();
  void EnableGameplayCanvas();
  void DisableGameplayCanvas();
  void TimeToggle(bool timeState, float timeScale);
  void ObjectiveState(bool gameState, float volume, bool objectiveState);
  void LevelPaused();
  void LevelSettings();
  void LevelResume();
  void Loading();
  void OnPauseButton();
  void OnResumeButton();
  void OnSettingsButton();
  void OnHomeButton();
  void OnLevelRestartButton();
  void OnObjectiveOk();
  void OnToggleControls();
  void OnAdButton(std::string_view link);
  void OnCameraButtonClickSound();

  // ---- Outcome.
  void LevelWin();
  void LevelFailed();
  // The same, saying why; the first reason of the run is the one the failed panel gives.
  void LevelFailed(FailReason reason);
  void UnlockLevel(int level, int levelForm, int levelsLength, Track track);
  void LevelTimeReward();
  void RateUs();
  void OnRateUsYes();
  void OnRateUsNo();
  void OnNextLevelButton();

  // ---- Vehicle set-up.
  void DriveSettingsSetup(const DriveSettings& preset);
  void ParkingPhysics();
  void CityWithOutTrailerPhysics();
  void CityWithTrailerPhysics();
  void SetVehiclePhysics();
  void SetPlayerMaxSpeed();
  void DriveVolume(float idle, float min, float max);
  void ToggleVehicleEngine(bool state, float volume);
  void StopVehicleEngine();
  void OnEngineStart();
  void OnEngineStop();
  void UseEngineStartButton();
  void UseManualReverseOnLevelStart();
  void ManualReverseButtonsState(bool state);
  void OnManualReverseToggle();
  void OnDriveButton();
  void OnReverseButton();
  void SetPlayerControls();
  void CheckActiveControls();
  void SetGameVolume();
  // A volume slider bound in a scene: the source's volume and the float stored under the key take its value.
  void VolumeSlider(engine::AudioSource* _audioSource, engine::Slider* _slider, std::string_view _key);

  // ---- Lighting.
  void SetQualitySettings();
  void EnableReflectionProbe(int index);
  void DisableRefectionProbes();
  void SceneLightSetup(LightSettings& preset, engine::SceneObject* probe);
  void SunnyWeather();
  void RainyWeather();
  void NightWeather();
  void ToggleCameraParticles(bool rain, bool snow);
  void SetRandomWeather();
  // The lightning of a storm: the sun dims and flashes at random until the scene ends.
  void StartThunder();
  // The lightning on the sun while it rains; one runs at a time.
  engine::Sequence ThunderSequence();
  static void DescribeLighting(engine::TypeBuilder<GameManager>& type);

  // ---- Open-world challenges (buttons of the play screen; both act only while the open world uses them).
  void OnLevelPlayButton();
  void OnLevelCancelButton();

  // The track counts as one record, for the progress arithmetic.
  TrackCounts trackCounts() const;
  // The description in force: the level's in modes 0..2, the open world's in mode 3.
  LevelInfo* runningInfo() const;
  // The open world is loaded and offers challenges at its entrances.
  bool OpenWorldLevelsInUse() const;
  // A level made in the running open world (a challenge on play, or one a level pickup made): the clock, the
  // level layout of the heads-up display, the car dropped at the level's start with its speed limit and gear.
  void EnterOpenWorldLevel();
  // Before a level picked up in the open world: no offer stands any more and the entrances go.
  void WithdrawOpenWorldOffers();

 private:
  void ResolveReferences();
  void SpawnVehicle();
  void MuteEngine();
  void RestoreEngine();
  void FreezeVehicle(int constraints);
  void Click();
  void Volume(float music, float effects);
  void CollectGarbage();

  engine::Sequence PauseState();
  engine::Sequence LoadingState();
  engine::Sequence WinDelay(float delay);
  engine::Sequence WinState();
  engine::Sequence FailState();
  engine::Sequence EngineStartState();
};

}  // namespace parkwell
