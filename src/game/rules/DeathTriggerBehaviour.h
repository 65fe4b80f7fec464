// A death trigger: a trigger volume that ends the level when the player's vehicle enters it. Door triggers of a
// level also recognise it by its type.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class DeathTriggerBehaviour : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace parkwell
