// The drift and jump counters: a frame count shown on the canvas, reset two seconds after the stunt.
#include "game/gadgets/stunts/StuntScores.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace parkwell {

namespace {
constexpr float kResetDelay = 2.0f;  // scaled seconds after a frame without the stunt
}

void StuntScore::OnEnable() {
  score() = 0;
  ShowLabel(false);
}

void StuntScore::LateUpdate() {
  engine::VehicleController* vehicle = car();
  if (!vehicle) return;
  if (!UnderWay(*vehicle)) {
    StartSequence(ResetWhenOver());
  } else if (++score() > showAbove_) {
    ShowLabel(true);
  }
  WriteScore();
}

bool StuntScore::Counting() const {
  const engine::VehicleController* vehicle = car();
  return vehicle && UnderWay(*vehicle);
}

engine::Sequence StuntScore::ResetWhenOver() {
  WriteScore();
  co_await engine::Wait(kResetDelay);
  engine::VehicleController* vehicle = car();
  if (!vehicle || UnderWay(*vehicle)) co_return;
  score() = 0;
  ShowLabel(false);
  if (engine::Text* text = label()) text->text = "0";
}

void StuntScore::ShowLabel(bool shown) const {
  if (engine::Text* text = label()) text->sceneObject().SetActive(shown);
}

void StuntScore::WriteScore() {
  if (engine::Text* text = label()) text->text = std::to_string(score());
}

ENGINE_REGISTER_TYPE(DriftScoreManager) {
  type.Field("driftingScore", &DriftScoreManager::driftingScore);
  type.Field("driftingScoreText", &DriftScoreManager::driftingScoreText);
  type.Field("playerCar", &DriftScoreManager::playerCar);
}

ENGINE_REGISTER_TYPE(JumpScoreManager) {
  type.Field("jumpScore", &JumpScoreManager::jumpScore);
  type.Field("jumpScoreText", &JumpScoreManager::jumpScoreText);
  type.Field("playerCar", &JumpScoreManager::playerCar);
}

}  // namespace parkwell
