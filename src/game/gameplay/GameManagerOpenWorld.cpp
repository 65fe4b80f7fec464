// GameManager: the play screen of the open world's challenge entrances. Play loads the challenge on offer into
// the running world and drops the vehicle at its start; cancel withdraws the offer.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TemplatePaths.h"

namespace parkwell {

bool GameManager::OpenWorldLevelsInUse() const { return openWorldinfo && openWorldinfo->useOpenWorldLevels; }

void GameManager::OnLevelPlayButton() {
  if (!OpenWorldLevelsInUse()) return;
  // With no offer (or, by some fault, both) there is no challenge to start and no start to drop the vehicle at.
  if (useCareer == useParking) {
    engine::log::Warn("play pressed without exactly one challenge on offer (career {}, parking {}): ignored",
                      useCareer, useParking);
    return;
  }
  Click();
  if (levelPlayScreen) levelPlayScreen->SetActive(false);
  openWorldinfo->ToggleOpenWorldLevels(false);

  const bool career = useCareer;
  prefs().SetInt(keys::kLevelType, career ? 0 : 1);
  InstantiateLevel(career ? kCareerPrefix : kParkingLotPrefix);
  if (!selectedLevel || !levelInfo || &levelInfo->sceneObject() != selectedLevel.get()) {
    // A missing or broken template: the player stays in the open world with the entrances back.
    engine::log::Error("the {} challenge {} could not be made; the open world carries on without it",
                       career ? "career" : "parking-lot", levelNumber + 1);
    openWorldinfo->ToggleOpenWorldLevels(true);
    return;
  }
  EnterOpenWorldLevel();
}

void GameManager::EnterOpenWorldLevel() {
  if (!levelInfo) return;
  // The clock of a timed level is shown: the open world, which has none, hid it at the start.
  if (UseTimer && timerContainer) timerContainer->SetActive(true);

  // The heads-up display leaves the open world's layout for the level layout.
  if (levelNumberContainer) levelNumberContainer->SetActive(true);
  if (levelBGTransform && levelNumberBGTransform) {
    levelBGTransform->anchoredPosition = levelNumberBGTransform->anchoredPosition;
  }
  if (livesTransform && livesBGTransform) livesTransform->anchoredPosition = livesBGTransform->anchoredPosition;

  if (selectedVehicleController) selectedVehicleController->brakeInput = 1;
  ResetPlayerTransform(levelInfo->spawnPosition.get());
  SetPlayerMaxSpeed();
  // A level that starts in reverse gear (backing out of a bay) gets it here: the level start's own check ran
  // for the open world, long before. Whatever gear the car came in with, it leaves in reverse.
  if (levelInfo->useManualReverseLevelStart) OnReverseButton();
}

void GameManager::WithdrawOpenWorldOffers() {
  useCareer = false;
  useParking = false;
  if (levelPlayScreen) levelPlayScreen->SetActive(false);
  if (openWorldinfo) openWorldinfo->ToggleOpenWorldLevels(false);
}

void GameManager::OnLevelCancelButton() {
  if (!OpenWorldLevelsInUse()) return;
  Click();
  useCareer = false;
  useParking = false;
  if (levelPlayScreen) levelPlayScreen->SetActive(false);
}

}  // namespace parkwell
