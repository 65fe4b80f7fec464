// Weather zones, the normal / snowy swappers and the mode's dressing of ground and roads.
#include "game/gameplay/lighting/WeatherLooks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/EnvironmentMisc.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

// ---------------------------------------------------------------- material swapper

void MaterialSwaper::Apply(const engine::TexturePtr& texture1, const engine::TexturePtr& texture2,
                           const engine::MaterialPtr& material) {
  auto give = [](const engine::MaterialPtr& target, const engine::TexturePtr& texture) {
    if (target) target->SetMainTexture(texture);
  };
  if (useTextureSwap) {
    if (swapTreesTextures) {
      give(materialTreeElement1, texture1);
      give(materialTreeElement2, texture1);
      give(materialTreeElement3, texture2);
      give(materialTreeElement4, texture2);
    } else {
      give(materialElement1, texture1);
      give(materialElement2, texture2);
    }
    return;
  }
  for (const auto& renderer : environmentRenderers) {
    if (renderer) renderer->SetSharedMaterial(material);
  }
}

void MaterialSwaper::DefaultWeather() { Apply(normalTexture1, normalTexture2, defaultMaterial); }
void MaterialSwaper::SnowyWeather() { Apply(snowyTexture1, snowyTexture2, snowyMaterial); }

// ---------------------------------------------------------------- weather zone

void WeatherController::Start() {
  GameManager* gm = GameManager::Instance();
  EnvironmentMisc* misc = gm ? gm->selectedEnvironmentMisc.get() : nullptr;
  // A level that brings its own environment (the free-drive city) has it around the zone instead.
  if (!misc) misc = sceneObject().GetComponentInParent<EnvironmentMisc>();
  if (!misc) {
    engine::log::Error("WeatherController on '{}' finds no environment: it keeps its own swappers",
                       sceneObject().path());
    return;
  }
  materialSwapers.clear();
  for (const auto& swapper : misc->materialSwapers) {
    if (auto* s = dynamic_cast<MaterialSwaper*>(swapper.get())) materialSwapers.emplace_back(s);
  }
}

void WeatherController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->ToggleCameraParticles(isRaining, isSnowFalling);
  // Rain keeps the lighting as it is; only a clear zone brings the sunny preset back.
  if (!isRaining && !isSnowFalling) gm->SunnyWeather();
  gm->DisableRefectionProbes();
  const bool snowy = !isRaining && isSnowFalling;
  for (const auto& swapper : materialSwapers) {
    if (!swapper) continue;
    if (snowy) {
      swapper->SnowyWeather();
    } else {
      swapper->DefaultWeather();
    }
  }
}

// ---------------------------------------------------------------- mode dressing

void TextureChanger::Dress(const std::vector<engine::TexturePtr>& layers, std::size_t tiledLayer, float tileSize,
                           const engine::TexturePtr& road, const engine::MaterialPtr& treeLook) {
  if (trn) {
    engine::MaterialPtr base = trn->sharedMaterial();
    std::vector<engine::MaterialPtr> rebuilt;
    for (const auto& texture : layers) {
      auto layer = base ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>();
      layer->SetMainTexture(texture);
      rebuilt.push_back(std::move(layer));
    }
    if (tiledLayer < rebuilt.size()) {
      rebuilt[tiledLayer]->mainTextureScale = {tileSize, tileSize};
    } else {
      engine::log::Error("TextureChanger on '{}' has {} ground textures: layer {} keeps its tiling",
                         sceneObject().path(), rebuilt.size(), tiledLayer);
    }
    if (!rebuilt.empty()) trn->sharedMaterials = std::move(rebuilt);
  } else {
    engine::log::Error("TextureChanger on '{}' has no ground renderer", sceneObject().path());
  }
  if (mat.size() < 2) {
    engine::log::Error("TextureChanger on '{}' needs two road materials, has {}", sceneObject().path(), mat.size());
  }
  for (std::size_t i = 0; i < mat.size() && i < 2; ++i) {
    if (mat[i]) mat[i]->SetMainTexture(road);
  }
  if (tree1 && treeLook) {
    tree1->SetMainTexture(treeLook->mainTexture());
    tree1->SetColor(treeLook->color());
  }
}

void TextureChanger::Start() {
  switch (prefs().GetInt(keys::kModeSelected)) {
    case 0:
    case 1: Dress(SnowTex, 5, 4, roadTex1, green1); break;
    case 2: Dress(SnowTex2, 1, 5, roadTex2, snow1); break;
    default: break;
  }
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(MaterialSwaper) {
  using M = MaterialSwaper;
  type.Field("environmentRenderers", &M::environmentRenderers);
  type.Field("useTextureSwap", &M::useTextureSwap);
  type.Field("swapTreesTextures", &M::swapTreesTextures);
  type.Field("defaultMaterial", &M::defaultMaterial);
  type.Field("snowyMaterial", &M::snowyMaterial);
  type.Field("normalTexture1", &M::normalTexture1);
  type.Field("snowyTexture1", &M::snowyTexture1);
  type.Field("normalTexture2", &M::normalTexture2);
  type.Field("snowyTexture2", &M::snowyTexture2);
  type.Field("materialElement1", &M::materialElement1);
  type.Field("materialElement2", &M::materialElement2);
  type.Field("materialTreeElement1", &M::materialTreeElement1);
  type.Field("materialTreeElement2", &M::materialTreeElement2);
  type.Field("materialTreeElement3", &M::materialTreeElement3);
  type.Field("materialTreeElement4", &M::materialTreeElement4);
  type.Method("DefaultWeather", &M::DefaultWeather);
  type.Method("SnowyWeather", &M::SnowyWeather);
}

ENGINE_REGISTER_TYPE(WeatherController) {
  type.Field("isRaining", &WeatherController::isRaining);
  type.Field("isSnowFalling", &WeatherController::isSnowFalling);
  type.Field("materialSwapers", &WeatherController::materialSwapers);
}

ENGINE_REGISTER_TYPE(TextureChanger) {
  using T = TextureChanger;
  type.Field("SnowTex", &T::SnowTex);
  type.Field("SnowTex2", &T::SnowTex2);
  type.Field("trn", &T::trn);
  type.Field("mat", &T::mat);
  type.Field("roadTex1", &T::roadTex1);
  type.Field("roadTex2", &T::roadTex2);
  type.Field("tree1", &T::tree1);
  type.Field("green1", &T::green1);
  type.Field("snow1", &T::snow1);
}

}  // namespace parkwell
