// The device services the game asks of the machine it runs on: vibration, battery, memory, network reachability,
// low-memory and focus notices, releasing cached resources, opening a link, quitting, and the product settings
// (the app's own identifier, screen sleep, target frame rate). One Device lives in a world as a system; the game
// uses SystemDevice, tests a FakeDevice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class SettingsStore;
class World;

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Settings of the product as built, not of the player. The identifier is data, so nothing that builds links has
// it written into its code.
struct ProductSettings {
  static constexpr const char* kDefaultIdentifier = "com.parkwell.game";
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;

  std::string applicationIdentifier = kDefaultIdentifier;
  int sleepTimeout = kSystemSleepSetting;  // seconds, or one of the two constants
  int targetFrameRate = -1;                // -1: the platform's default

  // Values present in the store under "Product.applicationIdentifier", "Product.sleepTimeout" and
  // "Product.targetFrameRate" replace the defaults.
  static ProductSettings FromStore(const SettingsStore& store);
};

class Device : public System {
 public:
  using ListenerId = std::uint64_t;

  explicit Device(ProductSettings settings = {}) : settings_(std::move(settings)) {}

  // Adds `device` to the world as its Device and returns it.
  static Device& Install(World& world, std::unique_ptr<Device> device);
  // The world's device, or null.
  static Device* Of(World& world);

  // --- Queries of the machine ---
  virtual BatteryStatus batteryStatus() const = 0;
  virtual float batteryLevel() const = 0;      // 0..1, or -1 when unknown (a desktop without battery)
  virtual int systemMemorySize() const = 0;    // MB
  virtual int graphicsMemorySize() const = 0;  // MB, 0 until the renderer has said
  virtual NetworkReachability internetReachability() const = 0;

  // --- Actions ---
  virtual void Vibrate() = 0;
  // Opens an http or https link in the player's browser. Anything else is refused (logged) and gives false.
  virtual bool OpenURL(std::string_view url) = 0;
  // Asks the world to stop; the frame loop ends after this frame.
  void Quit();

  // --- Notices from the platform ---
  ListenerId AddLowMemoryListener(std::function<void()> listener);
  ListenerId AddFocusListener(std::function<void(bool)> listener);
  void RemoveListener(ListenerId id);
  void NotifyLowMemory();
  bool hasFocus() const { return focused_; }

  // --- Releasing cached resources: the resource layer fills the hook, the game calls it ---
  void SetCollectGarbageHook(std::function<std::size_t()> hook) { collectGarbage_ = std::move(hook); }
  // How many resources were released (0 without a hook).
  std::size_t CollectGarbage();

  // --- Product settings ---
  const ProductSettings& settings() const { return settings_; }
  const std::string& applicationIdentifier() const { return settings_.applicationIdentifier; }
  int sleepTimeout() const { return settings_.sleepTimeout; }
  void SetSleepTimeout(int seconds);
  int targetFrameRate() const { return settings_.targetFrameRate; }
  void SetTargetFrameRate(int fps) { settings_.targetFrameRate = fps; }

  void OnFocus(World& world, bool focused) override;

 protected:
  // The platform applies a new screen sleep setting (e.g. keeps the screen awake).
  virtual void ApplySleepTimeout(int seconds) {}

 private:
  void Attach(World& world) { world_ = &world; }
  template <class Fn>
  struct Listener {
    ListenerId id;
    Fn fn;
  };

  ProductSettings settings_;
  World* world_ = nullptr;  // the world that owns this device, set by Install
  bool focused_ = true;
  ListenerId nextListener_ = 1;
  std::vector<Listener<std::function<void()>>> lowMemory_;
  std::vector<Listener<std::function<void(bool)>>> focus_;
  std::function<std::size_t()> collectGarbage_;
};

}  // namespace engine
