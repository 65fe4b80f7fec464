// The death trigger: the player's vehicle entering it fails the level.
#include "game/rules/DeathTriggerBehaviour.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void DeathTriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (GameManager* gm = GameManager::Instance()) gm->LevelFailed(FailReason::Fell);
}

ENGINE_REGISTER_TYPE(DeathTriggerBehaviour) {}

}  // namespace parkwell
