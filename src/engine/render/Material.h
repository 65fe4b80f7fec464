// Materials: shared assets that say how a surface looks. Every renderer using a material sees a change made to
// it (a colour written to a shared material recolours all of them). Properties are reached by name, as scenes
// and game code name them: "_Color", "_MainTex", "_BumpMap", "_EmissionColor", "_Glossiness".
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// How a shader blends and whether it is lit; the shader names map onto these.
enum class BlendMode { Opaque, Cutout, AlphaBlend, Additive };

struct ShaderInfo {
  std::string name;
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  int renderQueue = 2000;  // opaque 2000, cutout 2450, transparent 3000
};

// The shaders we know: "Standard", "Unlit", "Unlit/Texture", "Unlit/Color", "Transparent/Diffuse",
// "Unlit/Transparent", "Legacy Shaders/Diffuse", "Mobile/Diffuse", "Transparent/Cutout/Diffuse",
// "Particles/Additive", "Particles/Alpha Blended", "Sprites/Default", "Skybox/Procedural".
// An unknown name is reported and falls back to "Standard".
const ShaderInfo* FindShader(const std::string& name);
const ShaderInfo& ShaderOrDefault(const std::string& name);

class Material : public Asset {
 public:
  explicit Material(std::string shader = "Standard");
  Material(const Material& other);  // a copy with its own identity ("instance" of a material)

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const ShaderInfo& shader() const { return *shader_; }
  // False (and the shader kept) for a name we do not know.
  bool SetShader(const std::string& name);

  // Main colour and texture, the ones most code touches.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureScale{1, 1};
  Vec2 mainTextureOffset{0, 0};

  void SetColor(const std::string& property, Color c);
  Color GetColor(const std::string& property) const;  // white when unset ("_EmissionColor": black)
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  void SetTexture(const std::string& property, TexturePtr t);
  TexturePtr GetTexture(const std::string& property) const;
  void SetFloat(const std::string& property, float v);
  float GetFloat(const std::string& property, float fallback = 0) const;

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

  // -1 means the shader's queue.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool transparent() const {
    return (renderQueue() >= 2500 && shader_->blend != BlendMode::Cutout) || Faded();
  }
  BlendMode blend() const { return Faded() ? BlendMode::AlphaBlend : shader_->blend; }
  // Draw both faces (leaves, flags, signs seen from behind).
  bool doubleSided = false;
  // Drawn as its shader says while its colour is opaque, and blended with the transparent things once its
  // alpha drops: scenery that fades out of the way of the camera keeps its shadow and depth the rest of the time.
  bool fadesWithAlpha = false;

  std::uint32_t id() const { return id_; }

 private:
  bool Faded() const { return fadesWithAlpha && color().a < 1; }

  std::string name_;
  const ShaderInfo* shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, float> floats_;
  std::set<std::string> keywords_;
  int renderQueue_ = -1;
  std::uint32_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Color color, const std::string& shader = "Standard", TexturePtr texture = nullptr) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(color);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

}  // namespace engine
