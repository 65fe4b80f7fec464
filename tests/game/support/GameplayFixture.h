// A small gameplay world for the game's behaviour tests: test templates for levels, a vehicle and the
// environments, and a GameManager with its panels and heads-up widgets built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/rules/Health.h"
#include "game/vehicle/VehicleCameraDistance.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace game_tests {

// A sound manager as the scenes build it: its music and effects sources (silent until played) and the click, set
// up before its Awake. Callers add the clips their screens play.
parkwell::SoundManager* CreateSoundManager(testing_support::Harness& h);

class GameplayFixture : public ::testing::Test {
 protected:
  GameplayFixture();

  // Stores the selections, then builds the manager (its Awake spawns the level and vehicle).
  parkwell::GameManager& Start(int mode, int level = 0, int vehicle = 0);
  // Writes a level template "Levels/<folder>/Level_<n>" with these LevelInfo fields (a JSON object body).
  void WriteLevel(const std::string& folder, int number, const std::string& levelInfoFields);

  testing_support::TempAssets assets;
  testing_support::Harness h;
  engine::RecordingBackend* recorder = nullptr;
  parkwell::GameManager* gm = nullptr;
  parkwell::SoundManager* sound = nullptr;
  engine::SceneObject* manager = nullptr;
};

// The shipped gameplay scene on `h` (which uses the shipped assets) with the level's objective closed and the engine
// started, ready to drive. False when the scene does not load.
bool StartShippedLevel(testing_support::Harness& h, int mode, int level, int vehicle = 0);

}  // namespace game_tests
