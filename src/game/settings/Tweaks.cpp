// Tweaks: resource release and link opening through the engine's services.
#include "game/settings/Tweaks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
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
  if (engine::Device* device = engine::Device::Of(world())) {
    device->CollectGarbage();
  } else if (engine::Resources* resources = engine::ResourcesOf(world())) {
    resources->assets().ReleaseUnused();
  }
}

bool Tweaks::OpenLink(std::string_view link) {
  // The device opens only web links, in the system browser; anything else is refused and logged there.
  engine::Device* device = engine::Device::Of(world());
  return device && device->OpenURL(link);
}

std::string Tweaks::StoreLink() const {
  std::string id = packageIdentifier;
  if (engine::Device* device = engine::Device::Of(world())) id = device->settings().applicationIdentifier;
  return storeDetailsPrefix + id;
}

ENGINE_REGISTER_TYPE(Tweaks) {
  type.Field("packageIdentifier", &Tweaks::packageIdentifier);
  type.Field("storeDetailsPrefix", &Tweaks::storeDetailsPrefix);
  type.Method("CollectGarbage", &Tweaks::CollectGarbage);
}

}  // namespace parkwell
