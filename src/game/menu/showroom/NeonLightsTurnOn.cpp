// Neon start-up stutter, in scaled time.
#include "game/menu/showroom/NeonLightsTurnOn.h"

#include "engine/core/Reflection.h"

namespace parkwell {

void NeonLightsTurnOn::OnEnable() { StartSequence(TurnOn()); }

engine::Sequence NeonLightsTurnOn::TurnOn() {
  auto light = [this](bool on) {
    if (neonLight) neonLight->SetActive(on);
  };
  light(true);
  co_await engine::Wait(0.05);
  light(false);
  co_await engine::Wait(0.05);
  light(true);
  co_await engine::Wait(0.15);
  light(false);
  co_await engine::Wait(0.15);
  light(true);
}

ENGINE_REGISTER_TYPE(NeonLightsTurnOn) { type.Field("neonLight", &NeonLightsTurnOn::neonLight); }

}  // namespace parkwell
