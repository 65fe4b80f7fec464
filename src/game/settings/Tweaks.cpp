// Tweaks: resource release and link opening through the engine's services.
#include "game/settings/Tweaks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace parkwell {

void Tweaks::Awake() {
  Tweaks* existing = Instance();
  if (existing && existing != this) {
    world().Destroy(&sceneObject());
    return;
  }
  SetInstance(this);
  world().DontDestroyOnLoad(&sceneObject());
}

void Tweaks::CollectGarbage() {
  if (engine::Resources* resources = engine::ResourcesOf(world())) resources->assets().ReleaseUnused();
}

bool Tweaks::OpenLink(std::string_view link) {
  // Opening goes through the device service once it is wired; until then the request is only logged.
  engine::log::Info("open link requested: {}", link);
  return false;
}

ENGINE_REGISTER_TYPE(Tweaks) {
  type.Field("packageIdentifier", &Tweaks::packageIdentifier);
  type.Field("storeDetailsPrefix", &Tweaks::storeDetailsPrefix);
  type.Method("CollectGarbage", &Tweaks::CollectGarbage);
}

}  // namespace parkwell
