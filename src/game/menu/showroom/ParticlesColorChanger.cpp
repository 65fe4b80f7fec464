// Particle colour by "SelectedVehicle": the first three vehicles have a colour; any other leaves it as it is.
#include "game/menu/showroom/ParticlesColorChanger.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void ParticlesColorChanger::Awake() {
  if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticlesColorChanger::Update() {
  if (interval <= 0 || time().frameCount % interval != 0 || !particleSystem) return;
  switch (prefs().GetInt(keys::kSelectedVehicle)) {
    case 0: particleSystem->SetStartColor({0, 1, 1, 1}); break;
    case 1: particleSystem->SetStartColor({1, 0, 0, 1}); break;
    case 2: particleSystem->SetStartColor({1, 235.0f / 255, 4.0f / 255, 1}); break;
    default: break;
  }
}

ENGINE_REGISTER_TYPE(ParticlesColorChanger) {
  type.Field("particleSystem", &ParticlesColorChanger::particleSystem);
  type.Field("interval", &ParticlesColorChanger::interval);
}

}  // namespace parkwell
