// SetGraphicsQuality: the stored quality level, applied to the engine when chosen and when the screen is created.
#include "game/settings/SetGraphicsQuality.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

// The level's whole preset (shadows, shadow map, lights) goes with it, as a player choosing it expects. In a
// level the sun's own shadow setting was made from the stored level at the start and caps the preset, so it is
// made again: a choice in the pause menu's settings shows on the road at once, not after a restart.
void ApplyGraphicsQuality(engine::World& world, int level) {
  if (auto* render = world.GetSystem<engine::RenderSystem>()) render->quality().SetLevel(level);
  if (GameManager* gm = GameManager::Instance()) gm->SetQualitySettings();
}

void SetGraphicsQuality::Awake() {
  if (useAutoSetAA) SetQualitySetting();
  qualityIndex = prefs().GetInt(keys::kQualitySetting);
  ApplyGraphicsQuality(world(), prefs().GetInt(keys::kQualitySetting));
}

void SetGraphicsQuality::SetQualitySetting() {
  engine::Device* device = engine::Device::Of(world());
  deviceMem = device ? device->systemMemorySize() : 0;
  constexpr int kSmallMemoryMB = 2048;
  if (auto* render = world().GetSystem<engine::RenderSystem>()) {
    render->quality().antiAliasing = deviceMem <= kSmallMemoryMB ? 2 : 4;
  }
}

void SetGraphicsQuality::OnChangeQualitySetting(int _qualityIndex) {
  prefs().SetInt(keys::kQualitySetting, _qualityIndex);
  ApplyGraphicsQuality(world(), _qualityIndex);
  menu::Click();
}

ENGINE_REGISTER_TYPE(SetGraphicsQuality) {
  using S = SetGraphicsQuality;
  type.Base<SettingsSubScreen>();
  type.Field("qualityIndex", &S::qualityIndex);
  type.Field("useAutoSetAA", &S::useAutoSetAA);
  type.Field("deviceMem", &S::deviceMem);
  type.Method("OnChangeQualitySetting", &S::OnChangeQualitySetting);
  type.Method("SetQualitySetting", &S::SetQualitySetting);
}

}  // namespace parkwell
