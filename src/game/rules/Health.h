// The player vehicle's health: `chances` is the bar (1.0 full); rules and obstacles take a share of it.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class Health : public engine::Behaviour {
 public:
  float totalChances = 1;
  float chances = 1;
  bool isInvincible = false;

  // Takes the level's lives when the gameplay scene has a manager; keeps the template's value otherwise.
  void Awake() override;
};

}  // namespace parkwell
