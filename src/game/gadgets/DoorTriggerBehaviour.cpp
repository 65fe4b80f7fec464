// The door trigger's note of passing death triggers.
#include "game/gadgets/DoorTriggerBehaviour.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace parkwell {

void DoorTriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
  auto* death = other.GetComponent<DeathTriggerBehaviour>();
  if (!death) return;
  deathTrigger = death;
  deathTriggerActiveState = !deathTriggerActiveState;
  if (door) door->SetTrigger(deathTriggerActiveState ? "Open" : "Close");
}

ENGINE_REGISTER_TYPE(DoorTriggerBehaviour) {
  type.Field("deathTrigger", &DoorTriggerBehaviour::deathTrigger);
  type.Field("deathTriggerActiveState", &DoorTriggerBehaviour::deathTriggerActiveState);
  type.Field("door", &DoorTriggerBehaviour::door);
}

}  // namespace parkwell
