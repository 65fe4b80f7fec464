// Giving the stunt counters the player's vehicle in the free drive, taking it away for timed play, and fading a
// finished score.
#include "game/gadgets/stunts/StuntScoreLink.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {
constexpr float kFadeTime = 0.6f;  // seconds from a finished stunt's full score to its faded one
}

void StuntScoreLink::Update() {
  GameManager* gm = GameManager::Instance();
  // The open world with no challenge made in it.
  const bool freeDrive = gm && gm->openWorldinfo && !gm->selectedLevel;
  engine::VehicleController* car = freeDrive ? gm->selectedVehicleController.get() : nullptr;
  if (DriftScoreManager* d = drift.get()) Link(*d, d->playerCar, d->driftingScore, car, driftOverFor_);
  if (JumpScoreManager* j = jump.get()) Link(*j, j->playerCar, j->jumpScore, car, jumpOverFor_);
}

void StuntScoreLink::Link(StuntScore& counter, engine::Ref<engine::VehicleController>& playerCar, int& score,
                          engine::VehicleController* car, float& overFor) {
  engine::Text* label = counter.ScoreLabel();
  if (playerCar.get() != car) {
    playerCar = car;
    if (!car) {
      // Put away as the counter's own reset does: it will not run without a vehicle.
      score = 0;
      if (label) {
        label->text = "0";
        label->sceneObject().SetActive(false);
      }
    }
  }
  overFor = counter.Counting() ? 0 : overFor + time().deltaTime;
  auto* group = label ? label->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->alpha = 1 - (1 - fadedAlpha) * std::min(1.0f, overFor / kFadeTime);
}

ENGINE_REGISTER_TYPE(StuntScoreLink) {
  type.Field("drift", &StuntScoreLink::drift);
  type.Field("jump", &StuntScoreLink::jump);
  type.Field("fadedAlpha", &StuntScoreLink::fadedAlpha);
}

}  // namespace parkwell
