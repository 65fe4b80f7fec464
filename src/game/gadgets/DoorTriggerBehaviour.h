// A door's trigger volume that notes the death triggers passing through it: the last one met, and a flag that
// turns over with each of them. Nothing reads the flag yet; it is there for a door to follow.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rules/DeathTriggerBehaviour.h"

namespace parkwell {

class DoorTriggerBehaviour : public engine::Behaviour {
 public:
  engine::Ref<DeathTriggerBehaviour> deathTrigger;
  bool deathTriggerActiveState = true;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace parkwell
