// The device hooks SDL offers: battery from SDL_GetPowerInfo, memory from SDL_GetSystemRAM, vibration as a rumble
// of the open game controllers, and the screen saver switch. Header-only, for the platform module, which links
// SDL; the device module itself does not.
#pragma once

#include <SDL.h>

#include "engine/device/SystemDevice.h"

namespace engine {

inline DevicePlatform SdlDevicePlatform() {
  DevicePlatform p;
  p.power = [] {
    int percent = -1;
    BatteryReading r;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
      case SDL_POWERSTATE_ON_BATTERY: r.status = BatteryStatus::Discharging; break;
      case SDL_POWERSTATE_CHARGING: r.status = BatteryStatus::Charging; break;
      case SDL_POWERSTATE_CHARGED: r.status = BatteryStatus::Full; break;
      case SDL_POWERSTATE_NO_BATTERY: return BatteryReading{};
      default: r.status = BatteryStatus::Unknown; break;
    }
    r.level = percent >= 0 ? static_cast<float>(percent) / 100.0f : -1.0f;
    return r;
  };
  p.systemMemoryMB = [] { return SDL_GetSystemRAM(); };
  p.vibrate = [] {
    // About the length and strength of a phone's default buzz.
    constexpr Uint16 kStrength = 0xC000;
    constexpr Uint32 kMilliseconds = 400;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
        SDL_GameControllerRumble(c, kStrength, kStrength, kMilliseconds);
      }
    }
  };
  p.keepScreenOn = [](bool keepAwake) {
    if (keepAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  };
  return p;
}

}  // namespace engine
