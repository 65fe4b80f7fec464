// The level designer's description on the root of every level, challenge and the open world: number, spawn
// point, timer, lives, win delay, start options, and the objective and cut scenes it plays.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace parkwell {

// The two pictures of a picture objective (a small data record the level carries).
struct LevelObjectiveUISO {
  ENGINE_RECORD;
  engine::SpritePtr objectiveSprite;
  engine::SpritePtr objectiveRuleSprite;
};

// One line of open-world challenges, as the designer describes it.
struct LevelInfoData {
  ENGINE_RECORD;
  int selectedLevelType = 0;
  int levelNumber = 0;
  int totalLevels = 10;
  bool useTimer = false;
  float levelTime = 2.5f;
  int playerHealth = 1;
  bool useManualReverseLevelStart = false;
};

class LevelInfo : public engine::Behaviour {
 public:
  bool useLevelNumber = true;
  int levelNumber = 0;
  engine::Ref<engine::Transform> spawnPosition;
  float levelWinDelay = 5;
  bool useTimer = false;
  float levelTime = 150;
  engine::Ref<engine::SceneObject> brainCamera;
  engine::Ref<engine::SceneObject> cutSceneContainer;
  float skipButtonDelay = 2;
  float playerHealth = 1;
  bool useDisableCutScene = false;
  bool useLevelMidDisableCutScene = false;
  bool useManualReverseLevelStart = false;
  bool useEngineStartButton = false;
  std::vector<engine::Ref<engine::Animator>> cutSceneAnimators;
  std::vector<engine::Ref<engine::SceneObject>> togglePreCSObjects;
  std::vector<engine::Ref<engine::SceneObject>> togglePostCSObjects;
  bool useRandomSpawn = false;
  std::vector<engine::Ref<engine::Transform>> spawnPositions;
  int lastSpawn = -1;
  bool useOpenWorldLevels = false;
  std::vector<engine::Ref<engine::SceneObject>> openWorldLevels;
  bool useObjectiveSprite = false;
  LevelObjectiveUISO levelObjectiveUI;
  bool showLevelStartObjective = false;
  std::string startObjectiveText;
  bool useLevelStartCutScene = false;
  engine::Ref<engine::SceneObject> levelStartCutSceneObj;
  float levelStartCutSceneDisableDelay = 0;
  bool useLevelMidCutScene = false;
  engine::Ref<engine::SceneObject> levelMidCutSceneObj;
  float levelMidCutSceneDisableDelay = 0;
  int midCutScenesCounter = 1;
  int totalMidCutScenes = 0;
  bool useLevelEndCutScene = false;
  engine::Ref<engine::SceneObject> levelEndCutSceneObj;
  float levelEndCutSceneDisableDelay = 0;
  // Ours: the template of the place this level is played in. Empty plays it in its mode's environment (the
  // parking lot or the city); the car park, the harbour and the farm course name theirs here.
  std::string environmentPath;

  void Awake() override;
  void Start() override;

  void ChooseRandomSpawn();
  void PlayLevelStartCutScene();
  void EnableLevelMidCutScene();
  void EnableLevelEndCutScene();
  void ToggleOpenWorldLevels(bool state);
  void ToggleObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool state);
  void ToggleCutSceneAnimators(bool state);
  void ToggleCutSceneObjects(bool gameplayState, bool cutSceneState);

 private:
  void PlayCutScene(engine::SceneObject* cutScene, float delay);
  engine::Sequence PlainEnding(engine::Ref<engine::SceneObject> cutScene, float delay);
  engine::Sequence MiddleEnding(engine::Ref<engine::SceneObject> cutScene, float delay);
};

// Plays a loading animation when the player drives into its trigger.
class CutSceneToggler : public engine::Behaviour {
 public:
  bool isLoading = false;
  bool isUnloading = false;
  engine::Ref<engine::Animator> animator;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace parkwell
