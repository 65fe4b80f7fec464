// GameManager: shadows and render scale by the stored graphics settings, the reflection probes, the sunny / rainy / night lighting
// presets, the weather particles in front of the camera and the lightning that goes with rain.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/SetRenderScale.h"

namespace parkwell {

namespace {

// The sun's intensity between flashes, and during one.
constexpr float kThunderDim = 0.69f;
constexpr float kThunderFlash = 2.0f;

}  // namespace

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
  // The level is drawn at the player's render scale, whatever the menu drew its showroom at.
  ApplyRenderScale(world(), StoredRenderScale(prefs()));
}

// Only switches a probe on and leaves the others alone, so a caller changing from one probe to
// another needs DisableRefectionProbes first. An index out of range or an empty slot is ignored.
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

// Copies a preset into the renderer's settings. Without a render system that part is skipped, but
// the sun's colour and the probe reference are still handled.
void GameManager::SceneLightSetup(LightSettings& preset, engine::SceneObject* probe) {
  if (auto* render = world().GetSystem<engine::RenderSystem>()) {
    engine::RenderSettings& s = render->settings();
    s.ambientMode = preset.gradientColor ? engine::AmbientMode::Trilight : engine::AmbientMode::Flat;
    s.ambientSkyColor = preset.skyColor;
    // Flat ambient uses the sky colour alone, so the equator and ground colours of an earlier
    // preset stay in the settings; the fog values below are likewise left alone while fog is off.
    if (preset.gradientColor) {
      s.ambientEquatorColor = preset.equatorColor;
      s.ambientGroundColor = preset.groundColor;
    }
    s.ambientIntensity = preset.colorIntensity;
    s.skybox = preset.skyBox;
    s.fog = preset.fog;
    if (preset.fog) {
      s.fogColor = preset.fogColor;
      s.fogDensity = preset.fogDensity;
      s.fogMode = engine::FogMode::Exponential;
    }
  }
  // This is the light named by the preset, a separate reference from the manager's own
  // directionalLight, which SetQualitySettings and ThunderSequence change.
  if (preset.changeColor && preset.directionalLight) preset.directionalLight->color = preset.directionalLightColor;
  // The probe is only remembered here; showing it is EnableReflectionProbe's job.
  if (preset.reflectionProbe) preset.reflectionProbeObj = engine::Ref<engine::SceneObject>(probe);
}

namespace {

// A list that is too short gives null instead of an access past its end; SceneLightSetup then
// stores an empty reference if the preset uses a probe.
engine::SceneObject* ProbeAt(const std::vector<engine::Ref<engine::SceneObject>>& probes, std::size_t index) {
  return index < probes.size() ? probes[index].get() : nullptr;
}

}  // namespace

// The probe order is fixed: 0 sunny, 1 rainy, 2 night. SetRandomWeather enables probes by the same
// numbers, so the two must change together.
void GameManager::SunnyWeather() { SceneLightSetup(sunnySceneLight, ProbeAt(reflectionProbes, 0)); }
void GameManager::RainyWeather() { SceneLightSetup(rainySceneLight, ProbeAt(reflectionProbes, 1)); }
void GameManager::NightWeather() { SceneLightSetup(nightSceneLight, ProbeAt(reflectionProbes, 2)); }

void GameManager::ToggleCameraParticles(bool rain, bool snow) {
  if (rainParticlesObj) rainParticlesObj->SetActive(rain);
  if (snowParticlesObj) snowParticlesObj->SetActive(snow);
}

void GameManager::SetRandomWeather() {
  switch (random().Range(0, totalLightSettings)) {
    case 0:
      EnableReflectionProbe(0);
      ToggleCameraParticles(false, false);
      SunnyWeather();
      break;
    case 1:
      EnableReflectionProbe(1);
      ToggleCameraParticles(true, false);
      RainyWeather();
      // Each draw of rain starts its own lightning; a second draw runs a second storm beside the first.
      StartThunder();
      break;
    case 2:
      EnableReflectionProbe(2);
      ToggleCameraParticles(false, false);
      NightWeather();
      break;
    default: break;
  }
}

void GameManager::StartThunder() { StartSequence(ThunderSequence()); }

// Loops until it is stopped. After a first 0.1 s the sun is dimmed to 0.69 for a random 2 to 10 s,
// raised to 2.0 for 0.1 s, and dimmed again at the top of the loop. The light is tested anew after
// each wait, since it may have gone in the meantime.
engine::Sequence GameManager::ThunderSequence() {
  co_await engine::Wait(0.1);
  while (true) {
    if (directionalLight) directionalLight->intensity = kThunderDim;
    co_await engine::Wait(random().Range(2.0f, 10.0f));
    if (directionalLight) directionalLight->intensity = kThunderFlash;
    co_await engine::Wait(0.1);
  }
}

using LightSettings = GameManager::LightSettings;

ENGINE_REGISTER_TYPE(LightSettings) {
  using L = GameManager::LightSettings;
  type.Field("gradientColor", &L::gradientColor);
  type.Field("skyColor", &L::skyColor);
  type.Field("equatorColor", &L::equatorColor);
  type.Field("groundColor", &L::groundColor);
  type.Field("colorIntensity", &L::colorIntensity);
  type.Field("fog", &L::fog);
  type.Field("fogColor", &L::fogColor);
  type.Field("fogDensity", &L::fogDensity);
  type.Field("skyBox", &L::skyBox);
  type.Field("changeColor", &L::changeColor);
  type.Field("directionalLight", &L::directionalLight);
  type.Field("directionalLightColor", &L::directionalLightColor);
  type.Field("reflectionProbe", &L::reflectionProbe);
  type.Field("reflectionProbeObj", &L::reflectionProbeObj);
}

void GameManager::DescribeLighting(engine::TypeBuilder<GameManager>& type) {
  using G = GameManager;
  type.Field("sunnySceneLight", &G::sunnySceneLight);
  type.Field("rainySceneLight", &G::rainySceneLight);
  type.Field("nightSceneLight", &G::nightSceneLight);
  type.Method("SunnyWeather", &G::SunnyWeather);
  type.Method("RainyWeather", &G::RainyWeather);
  type.Method("NightWeather", &G::NightWeather);
  type.Method("ToggleCameraParticles", &G::ToggleCameraParticles);
  type.Method("SetRandomWeather", &G::SetRandomWeather);
  type.Method("StartThunder", &G::StartThunder);
}

}  // namespace parkwell
