// The weather an environment shows: trigger zones that bring rain, snow or sun when the player drives in, the
// swappers that give its surfaces a normal or a snowy look, and the ground and roads dressed for the game mode.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace parkwell {

// Gives its renderers (or its materials' textures) the normal or the snowy look.
class MaterialSwaper : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> environmentRenderers;
  bool useTextureSwap = false;
  bool swapTreesTextures = false;
  engine::MaterialPtr defaultMaterial, snowyMaterial;
  engine::TexturePtr normalTexture1, snowyTexture1, normalTexture2, snowyTexture2;
  engine::MaterialPtr materialElement1, materialElement2;
  engine::MaterialPtr materialTreeElement1, materialTreeElement2, materialTreeElement3, materialTreeElement4;

  void DefaultWeather();
  void SnowyWeather();

 private:
  void Apply(const engine::TexturePtr& texture1, const engine::TexturePtr& texture2,
             const engine::MaterialPtr& material);
};

// A volume that changes the weather when the player's vehicle drives in: rain, snow, or (neither) the sunny
// preset. The swappers it resets are the environment's, taken before the first frame.
class WeatherController : public engine::Behaviour {
 public:
  bool isRaining = false;
  bool isSnowFalling = false;
  std::vector<engine::Ref<MaterialSwaper>> materialSwapers;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// Dresses the ground and roads for the mode before the first frame: a green look for the parking modes, a snowy
// one for the city. The engine has no terrain, so `trn` is the ground's mesh renderer and its materials are the
// layers: layer i is a material showing texture i, made from the ground's first material.
class TextureChanger : public engine::Behaviour {
 public:
  std::vector<engine::TexturePtr> SnowTex, SnowTex2;
  engine::Ref<engine::MeshRenderer> trn;
  std::vector<engine::MaterialPtr> mat;
  engine::TexturePtr roadTex1, roadTex2;
  engine::MaterialPtr tree1, green1, snow1;

  void Start() override;

 private:
  void Dress(const std::vector<engine::TexturePtr>& layers, std::size_t tiledLayer, float tileSize,
             const engine::TexturePtr& road, const engine::MaterialPtr& treeLook);
};

}  // namespace parkwell
