// What the menu's behaviours ask of the run-wide services: the button click, the advertising calls and opening
// a web link. Each one does nothing when its service is missing from the scene.
#pragma once

#include <string_view>

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"

namespace engine {
class World;
}

namespace parkwell::menu {

inline void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnButtonSound();
}

template <class Fn>
void Ads(Fn&& fn) {
  if (AdsManager* ads = AdsManager::Instance()) fn(*ads);
}

// Through the device's browser or store; anything but a web link is refused (and logged) by the device.
bool OpenLink(engine::World& world, std::string_view link);

}  // namespace parkwell::menu
