// GameManager: shadows by the stored graphics quality, and the reflection probes.
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void GameManager::SetQualitySettings() {
  const int quality = prefs().GetInt(keys::kQualitySetting);
  engine::RenderSystem* render = world().GetSystem<engine::RenderSystem>();
  auto apply = [&](engine::LightShadows shadows, int pixelLights) {
    if (directionalLight) {
      directionalLight->shadows = shadows;
      if (shadows != engine::LightShadows::None) directionalLight->shadowNormalBias = 0;
    }
    if (render) render->quality().pixelLightCount = pixelLights;
  };
  switch (quality) {
    case 2: apply(engine::LightShadows::Soft, 1); break;
    case 1: apply(engine::LightShadows::Hard, 0); break;
    case 0: apply(engine::LightShadows::None, 0); break;
    default: break;
  }
}

void GameManager::EnableReflectionProbe(int index) {
  if (index >= 0 && index < static_cast<int>(reflectionProbes.size()) && reflectionProbes[index]) {
    reflectionProbes[index]->SetActive(true);
  }
}

void GameManager::DisableRefectionProbes() {
  for (const auto& probe : reflectionProbes) {
    if (probe) probe->SetActive(false);
  }
}

}  // namespace parkwell
