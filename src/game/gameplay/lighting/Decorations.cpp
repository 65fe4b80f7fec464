// Random looks for decorated props and the street lamps' glow.
#include "game/gameplay/lighting/Decorations.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

int PickNonRepeating(engine::Random& random, engine::SettingsStore& prefs, const char* key, int count) {
  if (count <= 0) return -1;
  int i = 0;
  if (count > 1) {
    const int last = prefs.GetInt(key);
    do {
      i = random.Range(0, count);
    } while (i == last);
  }
  prefs.SetInt(key, i);
  return i;
}

// ---------------------------------------------------------------- random look

void RandomTextureSwaper::Start() {
  // Skinned or not, a mesh is drawn by the object's MeshRenderer.
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (useChangeMaterials) {
    PickMaterial(renderer);
  } else {
    PickTexture();
  }
}

void RandomTextureSwaper::PickMaterial(engine::MeshRenderer* renderer) {
  const int i = PickNonRepeating(random(), prefs(), keys::kLastMaterial, static_cast<int>(materials.size()));
  if (i < 0) {
    engine::log::Error("RandomTextureSwaper on '{}' has no materials to choose from", sceneObject().path());
    return;
  }
  if (!renderer) {
    engine::log::Error("RandomTextureSwaper on '{}' has no mesh renderer", sceneObject().path());
    return;
  }
  renderer->SetSharedMaterial(materials[i]);
}

void RandomTextureSwaper::PickTexture() {
  const int i = PickNonRepeating(random(), prefs(), keys::kLastTexture, static_cast<int>(textures.size()));
  if (i < 0) {
    engine::log::Error("RandomTextureSwaper on '{}' has no textures to choose from", sceneObject().path());
    return;
  }
  if (!textureMaterial) {
    engine::log::Error("RandomTextureSwaper on '{}' has no textureMaterial", sceneObject().path());
    return;
  }
  const auto at = static_cast<std::size_t>(i);
  textureMaterial->SetMainTexture(textures[at]);
  if (changeMainColor && i == textureIndex) textureMaterial->SetColor(changeColor);
  if (useNormalMap) {
    textureMaterial->EnableKeyword("_NORMALMAP");
    textureMaterial->SetTexture("_BumpMap", at < normalTexture.size() ? normalTexture[at] : nullptr);
  }
  if (useCustomTiling && !tilings.empty()) textureMaterial->mainTextureScale = tilings.back();
  if (changeAllMainColor && !changeColors.empty()) textureMaterial->SetColor(changeColors.back());
  auto relevant = [&](bool use, const engine::MaterialPtr& material, const std::vector<engine::TexturePtr>& list) {
    if (use && material && at < list.size()) material->SetMainTexture(list[at]);
  };
  relevant(changeRelevantTextures_0, relevantMaterial_0, relevantTextures_0);
  relevant(changeRelevantTextures_1, relevantMaterial_1, relevantTextures_1);
}

// ---------------------------------------------------------------- lamp glow

void LampLightManager::Start() {
  lensFlare = engine::Ref<engine::LensFlare>(GetComponent<engine::LensFlare>());
  if (!lensFlare) engine::log::Error("LampLightManager on '{}' has no lens flare", sceneObject().path());
}

void LampLightManager::StartFlicker() { StartSequence(Flicker()); }

float LampLightManager::Phase() const {
  if (duration <= 0) return 1;
  return engine::Clamp01(engine::PingPong(static_cast<float>(time().time) / duration, 1.0f));
}

engine::Sequence LampLightManager::Flicker() {
  float p = Phase();
  while (true) {
    co_await engine::Wait(0.1);
    if (lensFlare) lensFlare->brightness = 1.5f * p;
    co_await engine::Wait(random().Range(2.0f, 10.0f));
    if (lensFlare) lensFlare->brightness = 2.5f * p;
    p = Phase();
  }
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(RandomTextureSwaper) {
  using R = RandomTextureSwaper;
  type.Field("useChangeMaterials", &R::useChangeMaterials);
  type.Field("useSkinnedMeshRenderer", &R::useSkinnedMeshRenderer);
  type.Field("materials", &R::materials);
  type.Field("textures", &R::textures);
  type.Field("textureMaterial", &R::textureMaterial);
  type.Field("useNormalMap", &R::useNormalMap);
  type.Field("normalTexture", &R::normalTexture);
  type.Field("useCustomTiling", &R::useCustomTiling);
  type.Field("tilings", &R::tilings);
  type.Field("changeRelevantTextures_0", &R::changeRelevantTextures_0);
  type.Field("relevantMaterial_0", &R::relevantMaterial_0);
  type.Field("relevantTextures_0", &R::relevantTextures_0);
  type.Field("changeRelevantTextures_1", &R::changeRelevantTextures_1);
  type.Field("relevantMaterial_1", &R::relevantMaterial_1);
  type.Field("relevantTextures_1", &R::relevantTextures_1);
  type.Field("changeAllMainColor", &R::changeAllMainColor);
  type.Field("changeColors", &R::changeColors);
  type.Field("changeMainColor", &R::changeMainColor);
  type.Field("textureIndex", &R::textureIndex);
  type.Field("changeColor", &R::changeColor);
}

ENGINE_REGISTER_TYPE(LampLightManager) {
  type.Field("duration", &LampLightManager::duration);
  type.Method("StartFlicker", &LampLightManager::StartFlicker);
}

}  // namespace parkwell
