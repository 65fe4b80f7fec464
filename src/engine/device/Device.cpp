// The parts of a device that are the same everywhere: notices and their listeners, the garbage hook, quitting
// and product settings.
#include "engine/device/Device.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"

namespace engine {

ProductSettings ProductSettings::FromStore(const SettingsStore& store) {
  ProductSettings s;
  if (store.HasKey("Product.applicationIdentifier")) {
    s.applicationIdentifier = store.GetString("Product.applicationIdentifier");
  }
  if (store.HasKey("Product.sleepTimeout")) s.sleepTimeout = store.GetInt("Product.sleepTimeout");
  if (store.HasKey("Product.targetFrameRate")) s.targetFrameRate = store.GetInt("Product.targetFrameRate");
  return s;
}

Device& Device::Install(World& world, std::unique_ptr<Device> device) {
  Device* raw = world.AddSystem<Device>(std::move(device), -1000);
  raw->Attach(world);
  return *raw;
}

Device* Device::Of(World& world) { return world.GetSystem<Device>(); }

void Device::Quit() {
  // Only a request: whoever runs the frame loop ends it and sends the quit notice, as for a closed window.
  if (world_) {
    world_->RequestQuit();
  } else {
    log::Warn("quit asked of a device that belongs to no world");
  }
}

Device::ListenerId Device::AddLowMemoryListener(std::function<void()> listener) {
  lowMemory_.push_back({nextListener_, std::move(listener)});
  return nextListener_++;
}

Device::ListenerId Device::AddFocusListener(std::function<void(bool)> listener) {
  focus_.push_back({nextListener_, std::move(listener)});
  return nextListener_++;
}

void Device::RemoveListener(ListenerId id) {
  std::erase_if(lowMemory_, [id](const auto& l) { return l.id == id; });
  std::erase_if(focus_, [id](const auto& l) { return l.id == id; });
}

void Device::NotifyLowMemory() {
  log::Info("the system is low on memory");
  const auto listeners = lowMemory_;  // a listener may remove itself
  for (const auto& l : listeners) l.fn();
}

void Device::OnFocus(World&, bool focused) {
  focused_ = focused;
  const auto listeners = focus_;
  for (const auto& l : listeners) l.fn(focused);
}

std::size_t Device::CollectGarbage() { return collectGarbage_ ? collectGarbage_() : 0; }

void Device::SetSleepTimeout(int seconds) {
  settings_.sleepTimeout = seconds;
  ApplySleepTimeout(seconds);
}

}  // namespace engine
