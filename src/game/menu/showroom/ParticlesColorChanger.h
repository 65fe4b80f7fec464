// A particle effect in the colour of the chosen vehicle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace parkwell {

class ParticlesColorChanger : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;  // its own when the scene sets none
  int interval = 3;  // frames between colour updates

  void Awake() override;
  void Update() override;
};

}  // namespace parkwell
