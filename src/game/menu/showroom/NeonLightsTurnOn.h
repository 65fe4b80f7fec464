// A neon sign that stutters on each time it is shown: on, off, on, off, then on for good.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class NeonLightsTurnOn : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> neonLight;

  void OnEnable() override;

 private:
  engine::Sequence TurnOn();
};

}  // namespace parkwell
