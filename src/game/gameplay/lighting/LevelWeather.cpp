// Starting a level at night, in the rain, in a storm or in random weather.
#include "game/gameplay/lighting/LevelWeather.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void LevelWeather::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::log::Error("Level weather on '{}' found no GameManager: the level keeps the scene's look",
                       sceneObject().name());
    return;
  }
  switch (weather) {
    case kRainy:
      gm->RainyWeather();
      gm->EnableReflectionProbe(kRainy);
      gm->ToggleCameraParticles(true, false);
      break;
    case kNight:
      gm->NightWeather();
      gm->EnableReflectionProbe(kNight);
      break;
    case kStorm:
      gm->RainyWeather();
      gm->EnableReflectionProbe(kRainy);
      gm->ToggleCameraParticles(true, false);
      gm->StartThunder();
      break;
    case kRandom:
      gm->SetRandomWeather();
      break;
    default:
      break;
  }
}

ENGINE_REGISTER_TYPE(LevelWeather) { type.Field("weather", &LevelWeather::weather); }

}  // namespace parkwell
