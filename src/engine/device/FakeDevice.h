// A device for tests: every reading is a field to set, and actions are recorded. Links are checked by the same
// rules as on the real device but only recorded, never opened.
#pragma once

#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace engine {

class FakeDevice final : public Device {
 public:
  using Device::Device;

  BatteryStatus battery = BatteryStatus::Unknown;
  float level = -1;
  int systemMemoryMB = 4096;
  int graphicsMemoryMB = 1024;
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;

  int vibrations = 0;
  std::vector<std::string> openedLinks;
  std::vector<int> appliedSleepTimeouts;

  BatteryStatus batteryStatus() const override { return battery; }
  float batteryLevel() const override { return level; }
  int systemMemorySize() const override { return systemMemoryMB; }
  int graphicsMemorySize() const override { return graphicsMemoryMB; }
  NetworkReachability internetReachability() const override { return network; }
  void Vibrate() override { ++vibrations; }
  bool OpenURL(std::string_view url) override;

 protected:
  void ApplySleepTimeout(int seconds) override { appliedSleepTimeouts.push_back(seconds); }
};

}  // namespace engine
