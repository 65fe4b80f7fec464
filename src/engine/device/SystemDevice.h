// The device of the real machine. Queries SDL can answer come through the platform hooks (the platform module
// fills them from SdlDevicePlatform.h); without them, Linux's own sources answer.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/device/Device.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/SystemInfo.h"

namespace engine {

struct DevicePlatform {
  std::function<BatteryReading()> power;     // battery state and charge
  std::function<int()> systemMemoryMB;
  std::function<void()> vibrate;             // a short rumble of the gamepad in use
  std::function<void(bool keepAwake)> keepScreenOn;
};

struct SystemDeviceOptions {
  std::filesystem::path sysRoot = "/sys";
  std::string linkProgram = "xdg-open";
};

class SystemDevice final : public Device {
 public:
  SystemDevice(ProductSettings settings = {}, DevicePlatform platform = {}, SystemDeviceOptions options = {});

  BatteryStatus batteryStatus() const override { return Battery().status; }
  float batteryLevel() const override { return Battery().level; }
  int systemMemorySize() const override;
  int graphicsMemorySize() const override { return graphicsMemoryMB_; }
  // The renderer tells what the driver reports.
  void SetGraphicsMemorySize(int megabytes) { graphicsMemoryMB_ = megabytes; }
  NetworkReachability internetReachability() const override { return ReadReachability(options_.sysRoot); }

  void Vibrate() override;
  bool OpenURL(std::string_view url) override { return links_.Open(url); }
  LinkOpener& links() { return links_; }

 protected:
  void ApplySleepTimeout(int seconds) override;

 private:
  BatteryReading Battery() const;
  DevicePlatform platform_;
  SystemDeviceOptions options_;
  LinkOpener links_;
  int graphicsMemoryMB_ = 0;
};

}  // namespace engine
