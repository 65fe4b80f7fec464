// The real device: platform hooks first, then what Linux itself says.
#include "engine/device/SystemDevice.h"

#include "engine/core/Log.h"

namespace engine {

SystemDevice::SystemDevice(ProductSettings settings, DevicePlatform platform, SystemDeviceOptions options)
    : Device(std::move(settings)),
      platform_(std::move(platform)),
      options_(std::move(options)),
      links_(options_.linkProgram) {
  ApplySleepTimeout(sleepTimeout());
}

BatteryReading SystemDevice::Battery() const {
  if (platform_.power) return platform_.power();
  return ReadBattery(options_.sysRoot);
}

int SystemDevice::systemMemorySize() const {
  if (platform_.systemMemoryMB) return platform_.systemMemoryMB();
  return ReadSystemMemoryMB();
}

void SystemDevice::Vibrate() {
  if (platform_.vibrate) platform_.vibrate();
}

void SystemDevice::ApplySleepTimeout(int seconds) {
  // The desktop knows only "keep the screen on" or "leave it to the system"; a timeout of its own is the system's.
  if (platform_.keepScreenOn) platform_.keepScreenOn(seconds == ProductSettings::kNeverSleep);
}

}  // namespace engine
