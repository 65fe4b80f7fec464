// The gameplay test world: templates on disk, the manager and its widgets in code.
#include "game/support/GameplayFixture.h"

#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace game_tests {

using parkwell::GameManager;

// Builds a gameplay world from JSON templates in a temporary folder plus objects made in code. The
// constructor writes the templates, points the harness at them, then adds recorded audio, a floor
// and a sound manager. Start() comes later: it stores the selections and assembles a GameManager
// on an inactive object, switching it on only when every reference is set. A test that needs other
// stored values or level files therefore has to provide them between the two.
GameplayFixture::GameplayFixture() {
  // The template says level 7 while its file is Level_1, so a result shows which of the two
  // numbers was used. Its playerHealth of 3 likewise differs from the 9 chances on the vehicle.
  WriteLevel("EasyParking", 1,
             R"("levelNumber": 7, "spawnPosition": "Spawn", "playerHealth": 3, "useTimer": true, "levelTime": 60)");
  WriteLevel("HardParking", 1, R"("levelNumber": 1, "spawnPosition": "Spawn")");
  // Five files that differ only in their name; all carry levelNumber 1.
  for (int n = 1; n <= 5; ++n) WriteLevel("CityCargo", n, R"("levelNumber": 1, "spawnPosition": "Spawn")");
  // The three spawn points lie 100 apart along x, so a vehicle's position tells which one was
  // picked.
  assets.Write("Levels/TrafficMode/OpenWorld.json", R"({"name": "OpenWorld",
    "components": [{"type": "LevelInfo", "useRandomSpawn": true, "useLevelNumber": false,
                    "spawnPositions": ["A", "B", "C"]}],
    "children": [{"name": "A", "position": [100, 0, 0]}, {"name": "B", "position": [200, 0, 0]},
                 {"name": "C", "position": [300, 0, 0]}]})");
  // Strings such as "Trailer" and "CamAround" name the children listed at the end, so both places
  // must change together. The collider is 1.2 high and centred at 0.6, which puts its underside at
  // the vehicle's origin.
  assets.Write("Vehicles/Vehicle_1.json", R"({"name": "Vehicle_1", "tag": "Player",
    "components": [
      {"type": "RigidBody", "mass": 1200},
      {"type": "BoxCollider", "size": [1.8, 1.2, 4.2], "center": [0, 0.6, 0]},
      {"type": "VehicleController"},
      {"type": "VehicleMisc", "trailerObject": "Trailer", "tyreMuds": ["TyreMud"], "mudParticles": ["Spray"],
       "waterParticles": ["Splash"], "cutSceneCameraObj": "CamAround"},
      {"type": "Health", "totalChances": 9},
      {"type": "VehicleCameraDistance", "cameraDistance": 6, "cameraHeight": 2, "loadCameraDistance": 11,
       "loadCameraHeight": 4}
    ],
    "children": [{"name": "Trailer"}, {"name": "TyreMud"}, {"name": "Spray"}, {"name": "Splash"},
                 {"name": "CamAround"}]})");
  assets.Write("Environment/ParkingEnvironment.json", R"({"name": "ParkingEnvironment"})");
  assets.Write("Environment/EuroCityEnvironment.json", R"({"name": "EuroCityEnvironment"})");
  // A scene without objects: loading it adds nothing to what a test has built.
  assets.Write("scenes/GameplayScene.json", R"({"objects": []})");
  h.UseAssets(assets.root());
  auto backend = std::make_unique<engine::RecordingBackend>();
  // The pointer must be taken before the move below, which leaves backend empty. The audio system
  // owns the recorder from then on, so this pointer must not be deleted.
  recorder = backend.get();
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  // The level's floor.
  auto* ground = h.Create("Ground");
  // The box is 1 high and centred at -0.5, so its top surface is at height 0.
  ground->transform().SetPosition({0, -0.5f, 0});
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->size = {2000, 1, 2000};

  sound = CreateSoundManager(h);
  sound->engineStartClip = engine::SynthesizeClip("EngineStart");
  sound->levelWinAudioClip = engine::SynthesizeClip("LevelWin");
  sound->gearSwitchAudioClip = engine::SynthesizeClip("GearSwitch");
}

// The object stays inactive while its sources and click are attached, and is switched on last, so
// its Awake finds them in place.
parkwell::SoundManager* CreateSoundManager(testing_support::Harness& h) {
  auto* soundObject = h.Create("SoundManager");
  soundObject->SetActive(false);
  auto* music = h.Create("Music", soundObject)->AddComponent<engine::AudioSource>();
  auto* effects = h.Create("Effects", soundObject)->AddComponent<engine::AudioSource>();
  // Set before activation, since a source that plays on awake would start with the object and show
  // up among the recorded sounds.
  music->SetPlayOnAwake(false);
  effects->SetPlayOnAwake(false);
  auto* sound = soundObject->AddComponent<parkwell::SoundManager>();
  sound->bgAudioSource = music;
  sound->sfxAudioSource = effects;
  sound->onButtonAudioClip = engine::SynthesizeClip("ButtonClick");
  soundObject->SetActive(true);
  return sound;
}

// The fields are pasted after a comma inside the LevelInfo object. They need at least one entry
// and no braces or trailing comma of their own, or the file is not valid JSON.
void GameplayFixture::WriteLevel(const std::string& folder, int number, const std::string& fields) {
  assets.Write("Levels/" + folder + "/Level_" + std::to_string(number) + ".json",
               R"({"name": "Level", "components": [{"type": "LevelInfo", )" + fields +
                   R"(}], "children": [{"name": "Spawn", "position": [10, 0.5, 5], "rotation": [0, 90, 0]}]})");
}

GameManager& GameplayFixture::Start(int mode, int level, int vehicle) {
  // The selections are stored first, because the manager reads them while it wakes at the end of
  // this method.
  h.prefs().SetInt(parkwell::keys::kModeSelected, mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, level);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
  h.prefs().SetFloat(parkwell::keys::kSFXVolume, 0.8f);
  manager = h.Create("GameManager");
  // Holds back Awake. On an active object it would run as soon as the component is added, with the
  // references below still null.
  manager->SetActive(false);
  auto* timer = manager->AddComponent<parkwell::TimerController>();
  timer->useSeconds = true;
  gm = manager->AddComponent<GameManager>();
  gm->timeController = timer;
  // Panels hang under the manager, so none is active in the hierarchy until the manager is,
  // whatever its own flag says.
  auto panel = [&](const char* name) { return engine::Ref<engine::SceneObject>(h.Create(name, manager)); };
  gm->inGameState = panel("InGame");
  gm->levelPauseState = panel("Pause");
  gm->levelFailedState = panel("Failed");
  gm->levelWinState = panel("Win");
  gm->rateUsState = panel("RateUs");
  gm->adsLoadingState = panel("AdsLoading");
  gm->loadingState = panel("Loading");
  gm->engineStateState = panel("EngineState");
  gm->settingsState = panel("Settings");
  gm->congratsState = panel("Congrats");
  gm->engineStartPanel = panel("EngineStartPanel");
  gm->timerContainer = panel("TimerContainer");
  gm->levelNumberContainer = panel("LevelNumberContainer");
  gm->livesContainer = panel("LivesContainer");
  gm->objectiveContainer = panel("Objective");
  gm->damage = panel("Damage");
  gm->driveImage = panel("Drive");
  gm->driveImageGrey = panel("DriveGrey");
  gm->reverseImage = panel("Reverse");
  gm->reverseImageGrey = panel("ReverseGrey");
  gm->toggleManualReverseObj = panel("GearToggle");
  // Each of the two canvases carries its own group and raycaster, so one can be faded or blocked
  // without the other.
  auto* driveCanvas = h.Create("DriveCanvas", manager);
  gm->driveCanvasGroup = driveCanvas->AddComponent<engine::CanvasGroup>();
  gm->driveGraphicRaycaster = driveCanvas->AddComponent<engine::GraphicRaycaster>();
  auto* gameplayCanvas = h.Create("GameplayCanvas", manager);
  gm->gameplayCanvasGroup = gameplayCanvas->AddComponent<engine::CanvasGroup>();
  gm->gamePlayGraphicRaycaster = gameplayCanvas->AddComponent<engine::GraphicRaycaster>();
  gm->levelNumberText = h.Create("LevelNumberText", gameplayCanvas)->AddComponent<engine::Text>();
  gm->livesText = h.Create("LivesText", gameplayCanvas)->AddComponent<engine::Text>();
  gm->healthImage = h.Create("HealthBar", gameplayCanvas)->AddComponent<engine::Image>();
  gm->engineStartButton = h.Create("EngineStartButton", gameplayCanvas)->AddComponent<engine::Button>();
  timer->timerText = h.Create("TimerText", gameplayCanvas)->AddComponent<engine::Text>();
  // These counts are set by hand and not taken from the folder. EasyParking and HardParking have
  // only Level_1 on disk, so a test that needs a further one writes it with WriteLevel().
  gm->modeOneLevelsLength = 8;
  gm->modeTwoLevelsLenght = 8;
  gm->modeFifthLevelsLength = 5;
  gm->modeThirdLevelsLength = 4;
  gm->modeForthLevelsLength = 4;
  gm->levelWinReward = 50;
  // The three masses differ from one another and from the template's 1200, so the body's mass
  // shows which set was applied.
  gm->parkingPhysics.mass = 1500;
  gm->cityWithOutTrailerPhysics.mass = 1700;
  gm->cityWithTrailerPhysics.mass = 2400;
  // From here the level and vehicle exist. Changes to the stored selections after this point come
  // too late for the spawn.
  manager->SetActive(true);
  return *gm;
}

bool StartShippedLevel(testing_support::Harness& h, int mode, int level, int vehicle) {
  h.prefs().SetInt(parkwell::keys::kModeSelected, mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, level);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
  if (!h.scenes().LoadSceneNow("GameplayScene")) return false;
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  return true;
}

}  // namespace game_tests
