// Giving the stunt counters the player's vehicle in the free drive, and taking it away for timed play.
#include "game/stunts/StuntScoreLink.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

// Puts a counter's label away with its score, as its own reset does.
void PutAway(engine::Text* label, int& score) {
  score = 0;
  if (!label) return;
  label->text = "0";
  label->sceneObject().SetActive(false);
}

}  // namespace

void StuntScoreLink::Update() {
  GameManager* gm = GameManager::Instance();
  // The open world with no challenge made in it.
  const bool freeDrive = gm && gm->openWorldinfo && !gm->selectedLevel;
  engine::VehicleController* car = freeDrive ? gm->selectedVehicleController.get() : nullptr;
  if (DriftScoreManager* d = drift.get(); d && d->playerCar.get() != car) {
    d->playerCar = car;
    if (!car) PutAway(d->driftingScoreText.get(), d->driftingScore);
  }
  if (JumpScoreManager* j = jump.get(); j && j->playerCar.get() != car) {
    j->playerCar = car;
    if (!car) PutAway(j->jumpScoreText.get(), j->jumpScore);
  }
}

ENGINE_REGISTER_TYPE(StuntScoreLink) {
  type.Field("drift", &StuntScoreLink::drift);
  type.Field("jump", &StuntScoreLink::jump);
}

}  // namespace parkwell
