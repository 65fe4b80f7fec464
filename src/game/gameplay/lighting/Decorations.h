// Decorated objects: a random look for a prop, never the same as the last one chosen anywhere in the game, and
// the glow of a street lamp.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
class Random;
class SettingsStore;
}  // namespace engine

namespace parkwell {

// An index in [0, count) that differs from the one stored under `key`, then stored there. With a single entry
// there is nothing else to choose, so it is 0 even if that repeats; with none it is -1 and nothing is stored.
int PickNonRepeating(engine::Random& random, engine::SettingsStore& prefs, const char* key, int count);

class RandomTextureSwaper : public engine::Behaviour {
 public:
  bool useChangeMaterials = false;
  bool useSkinnedMeshRenderer = false;  // the engine draws every mesh with a MeshRenderer: both pick that one
  std::vector<engine::MaterialPtr> materials;
  std::vector<engine::TexturePtr> textures;
  engine::MaterialPtr textureMaterial;
  bool useNormalMap = false;
  std::vector<engine::TexturePtr> normalTexture;
  bool useCustomTiling = false;
  std::vector<engine::Vec2> tilings;
  bool changeRelevantTextures_0 = false;
  engine::MaterialPtr relevantMaterial_0;
  std::vector<engine::TexturePtr> relevantTextures_0;
  bool changeRelevantTextures_1 = false;
  engine::MaterialPtr relevantMaterial_1;
  std::vector<engine::TexturePtr> relevantTextures_1;
  bool changeAllMainColor = false;
  std::vector<engine::Color> changeColors;
  bool changeMainColor = false;
  int textureIndex = 0;
  engine::Color changeColor = engine::Color::White();

  void Start() override;

 private:
  void PickMaterial(engine::MeshRenderer* renderer);
  void PickTexture();
};

// A street lamp's glow. The flicker is offered for scenes that call it; nothing starts it by itself.
class LampLightManager : public engine::Behaviour {
 public:
  float duration = 0.5f;
  engine::Ref<engine::LensFlare> lensFlare;

  void Start() override;
  void StartFlicker();

 private:
  engine::Sequence Flicker();
  float Phase() const;
};

}  // namespace parkwell
