// The level pickup: a level template made on the spot, and the vehicle dropped at its start.
#include "game/gameplay/openworld/LevelSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"

namespace parkwell {

engine::StaticEvent LevelSpawner::OnLevelCollect;

namespace {

// The open world's free drive with a level running in it: a pickup lying there has had its turn.
bool OpenWorldLevelRuns(const GameManager& gm) { return gm.OpenWorldLevelsInUse() && gm.selectedLevel; }

}  // namespace

void LevelSpawner::Update() {
  if (GameManager* gm = GameManager::Instance(); gm && OpenWorldLevelRuns(*gm)) sceneObject().SetActive(false);
}

void LevelSpawner::OnCollect() {
  // One contact reaches it once per chassis collider: it makes one level, not two.
  if (collectedFrame_ == time().frameCount) return;
  collectedFrame_ = time().frameCount;
  GameManager* gm = GameManager::Instance();
  if (gm && OpenWorldLevelRuns(*gm)) return;  // another level came first this frame
  OnLevelCollect.Raise();
  if (!gm) {
    engine::log::Error("LevelSpawner on '{}' was collected without a GameManager: no level is made",
                       sceneObject().name());
    return;
  }
  const bool openWorld = gm->OpenWorldLevelsInUse();
  if (openWorld) gm->WithdrawOpenWorldOffers();
  gm->InstantiateLevel("Levels/Level_");
  // Only a level that was made, with its description, has a start to drop the vehicle at.
  if (!gm->selectedLevel || !gm->levelInfo || &gm->levelInfo->sceneObject() != gm->selectedLevel.get()) {
    engine::log::Error("LevelSpawner on '{}': \"Levels/Level_{}\" gave no level with a LevelInfo; the vehicle "
                       "stays where it is", sceneObject().name(), gm->levelNumber + 1);
    if (openWorld && gm->openWorldinfo) gm->openWorldinfo->ToggleOpenWorldLevels(true);
    return;
  }
  if (openWorld) {
    gm->courierJob = true;
    gm->EnterOpenWorldLevel();
  } else {
    gm->ResetPlayerTransform(gm->levelInfo->spawnPosition.get());
  }
}

ENGINE_REGISTER_TYPE(LevelSpawner) {}

}  // namespace parkwell
