// Tweaks: the upkeep loop, the focus and low-memory notices, and the device services the game asks for.
#include "game/settings/Tweaks.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"

namespace parkwell {

// Keeps a single object alive across scenes to repeat device upkeep and offer device services.
// Awake reads the device's state and then either destroys its object, if another instance is set,
// or becomes the instance and starts MaintenanceLoop. A low-memory notice clears memoryOk, which
// checkCondition weighs with network, memory and battery. The services look the device up at each
// call, and where there is none they use a fallback or do nothing.
void Tweaks::Awake() {
  if (engine::Device* device = engine::Device::Of(world())) {
    batteryStatus = device->batteryStatus();
    batteryLevel = device->batteryLevel();
    systemMemorySize = device->systemMemorySize();
    // The callback captures this, so OnDestroy has to remove it. A duplicate registers as well,
    // since the instance check comes later, and its own OnDestroy removes that listener.
    lowMemoryListener_ = device->AddLowMemoryListener([this] { OnLowMemory(); });
  }
  Tweaks* existing = Instance();
  if (existing && existing != this) {
    world().Destroy(&sceneObject());
    return;
  }
  SetInstance(this);
  world().DontDestroyOnLoad(&sceneObject());
  // Must follow the reading of systemMemorySize above, because checkCondition compares the field
  // and does not ask the device again.
  condition = checkCondition();
  StartSequence(MaintenanceLoop());
}

void Tweaks::OnDestroy() {
  // A listener id of 0 means nothing to remove; resetting it below makes a repeated call harmless.
  if (lowMemoryListener_ == 0) return;
  if (engine::Device* device = engine::Device::Of(world())) device->RemoveListener(lowMemoryListener_);
  lowMemoryListener_ = 0;
}

engine::Sequence Tweaks::MaintenanceLoop() {
  for (;;) {
    // The wait comes first, so nothing is applied until one interval has passed. The switches are
    // read again each round, but clearing one only stops the repeats and does not undo what was
    // applied.
    co_await engine::Wait(interval);
    if (disableLogging) DisableLogging();
    if (disableVSync) DisableVSync();
    if (disableScreenTimeout) DisableScreenTimeout();
  }
}

void Tweaks::OnLowMemory() {
  memoryOk = false;
  engine::log::Info("memoryLow");
}

void Tweaks::OnApplicationFocus(bool hasFocus) {
  if (!enableApplicationFocus) return;
  engine::log::Info("FOCUS STATUS {}", hasFocus ? "True" : "False");
  time().timeScale = hasFocus ? 1.0f : 0.0f;
  // Time standing still does not silence the sound: the listener pauses with it.
  engine::AudioListener::SetPaused(world(), !hasFocus);
}

void Tweaks::CollectGarbage() {
  if (engine::Device* device = engine::Device::Of(world())) {
    // The device's own collection is preferred; releasing unused assets is the fallback without a
    // device.
    device->CollectGarbage();
  } else if (engine::Resources* resources = engine::ResourcesOf(world())) {
    resources->assets().ReleaseUnused();
  }
}

void Tweaks::DisableLogging() { engine::log::SetEnabled(false); }

void Tweaks::DisableVSync() {
  if (auto* render = world().GetSystem<engine::RenderSystem>()) render->quality().targetFrameRate = 0;
}

void Tweaks::DisableScreenTimeout() {
  if (engine::Device* device = engine::Device::Of(world())) {
    device->SetSleepTimeout(engine::ProductSettings::kNeverSleep);
  }
}

float Tweaks::BatteryLevel() {
  engine::Device* device = engine::Device::Of(world());
  // Without a device the last reading stands. The field keeps the device's scale and the result is
  // a hundred times that: 0.42 returns 42.
  batteryLevel = device ? device->batteryLevel() : batteryLevel;
  return batteryLevel * 100.0f;
}

bool Tweaks::checkCondition() {
  engine::Device* device = engine::Device::Of(world());
  const bool online = device && device->internetReachability() != engine::NetworkReachability::NotReachable;
  constexpr int kLeastMemoryMB = 1024;
  constexpr float kLeastBatteryPercent = 5;
  // Every part is evaluated, so the battery reading is refreshed whatever the network says.
  const bool enoughMemory = systemMemorySize > kLeastMemoryMB;
  const bool enoughBattery = BatteryLevel() > kLeastBatteryPercent;
  // Both limits are strict, so exactly 1024 MB or exactly 5 percent fails, and a missing device
  // counts as offline.
  condition = online && enoughMemory && enoughBattery && memoryOk;
  return condition;
}

void Tweaks::QuitApp() { StartSequence(Quit()); }

engine::Sequence Tweaks::Quit() {
  // Quitting from a sequence lets QuitApp return to its caller before the request goes out.
  co_await engine::Wait(0.05);
  if (engine::Device* device = engine::Device::Of(world())) {
    device->Quit();
  } else {
    world().RequestQuit();
  }
}

bool Tweaks::OpenLink(std::string_view link) {
  // The device opens only web links, in the system browser; anything else is refused and logged there.
  engine::Device* device = engine::Device::Of(world());
  return device && device->OpenURL(link);
}

std::string Tweaks::StoreLink() const {
  std::string id = packageIdentifier;
  // The device's identifier replaces packageIdentifier whenever there is a device; the field
  // serves only without one.
  if (engine::Device* device = engine::Device::Of(world())) id = device->settings().applicationIdentifier;
  return storeDetailsPrefix + id;
}

ENGINE_REGISTER_TYPE(Tweaks) {
  using T = Tweaks;
  type.Field("disableLogging", &T::disableLogging);
  type.Field("disableVSync", &T::disableVSync);
  type.Field("disableScreenTimeout", &T::disableScreenTimeout);
  type.Field("enableApplicationFocus", &T::enableApplicationFocus);
  type.Field("memoryOk", &T::memoryOk);
  type.Field("interval", &T::interval);
  type.Field("packageIdentifier", &T::packageIdentifier);
  type.Field("storeDetailsPrefix", &T::storeDetailsPrefix);
  type.Method("CollectGarbage", &T::CollectGarbage);
  type.Method("DisableLogging", &T::DisableLogging);
  type.Method("DisableVSync", &T::DisableVSync);
  type.Method("DisableScreenTimeout", &T::DisableScreenTimeout);
  type.Method("QuitApp", &T::QuitApp);
}

}  // namespace parkwell
