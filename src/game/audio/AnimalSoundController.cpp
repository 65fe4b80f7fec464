// The animal's nearness watch and its one call.
#include "game/audio/AnimalSoundController.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void AnimalSoundController::Update() {
  if (!calculateDistance) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return;
  if (glm::distance(gm->selectedVehicle->transform().position(), transform().position()) > distance) return;
  isNear = true;
  calculateDistance = false;
  if (SoundManager* sound = SoundManager::Instance(); sound && audioClip) sound->PlayOneShotClip(audioClip);
}

ENGINE_REGISTER_TYPE(AnimalSoundController) {
  type.Field("audioClip", &AnimalSoundController::audioClip);
  type.Field("delay", &AnimalSoundController::delay);
  type.Field("distance", &AnimalSoundController::distance);
  type.Field("calculateDistance", &AnimalSoundController::calculateDistance);
  type.Field("isNear", &AnimalSoundController::isNear);
}

}  // namespace parkwell
