// App-wide device and display upkeep: keeps the screen awake, the debug log off and the frame-rate target on a
// short period, stops game time while the app is out of focus, watches for low memory, and offers the resource
// release that scene changes ask for. One instance serves the whole run; a copy a later scene brings removes itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "engine/device/Device.h"

namespace parkwell {

class Tweaks : public engine::Behaviour, public engine::SingleInstance<Tweaks> {
 public:
  bool disableLogging = false;
  bool disableVSync = false;  // keep the target frame rate at 0
  bool disableScreenTimeout = false;
  bool enableApplicationFocus = false;  // stop game time while the app has no focus
  engine::BatteryStatus batteryStatus = engine::BatteryStatus::Unknown;
  float batteryLevel = 0;    // 0..1 as the device reports it
  int systemMemorySize = 0;  // MB
  bool memoryOk = true;      // cleared when the device reports low memory
  float interval = 0.1f;     // scaled seconds between two rounds of upkeep

  // The app's own package identifier, from which the store's details link is built.
  std::string packageIdentifier = "com.parkwell.game";
  std::string storeDetailsPrefix = "https://play.google.com/store/apps/details?id=";

  // The last result of checkCondition.
  static inline bool condition = false;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  void CollectGarbage();
  void DisableLogging();
  void DisableVSync();
  void DisableScreenTimeout();
  // The charge as a percentage; the 0..1 reading is kept in batteryLevel.
  float BatteryLevel();
  // A network connection, more than 1024 MB of memory, more than 5 % battery and no low-memory notice.
  bool checkCondition();
  void QuitApp();

  bool OpenLink(std::string_view link);
  // The store's details page of this app; the identifier comes from the device's product settings.
  std::string StoreLink() const;

 private:
  engine::Sequence MaintenanceLoop();
  engine::Sequence Quit();
  void OnLowMemory();

  engine::Device::ListenerId lowMemoryListener_ = 0;
};

}  // namespace parkwell
