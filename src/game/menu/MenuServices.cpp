// Link opening for the menu: through Tweaks when the scene has it, else straight through the device.
#include "game/menu/MenuServices.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/settings/Tweaks.h"

namespace parkwell::menu {

bool OpenLink(engine::World& world, std::string_view link) {
  if (Tweaks* tweaks = Tweaks::Instance()) return tweaks->OpenLink(link);
  engine::Device* device = engine::Device::Of(world);
  return device && device->OpenURL(link);
}

}  // namespace parkwell::menu
