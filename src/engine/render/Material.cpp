// The shader table and material properties.
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {

// Resolves shader names against a fixed table and keeps a material's colours, textures and floats
// in maps keyed by property name. A material points into that table, which is built once and never
// changed, so the pointer stays valid. An unknown name gives the constructor the first row, while
// SetShader refuses it. Every material built here, a copy too, takes the next number as its id.
std::uint32_t NextMaterialId() {
  static std::uint32_t next = 1;
  return next++;
}

// ShaderOrDefault falls back to row 0, so "Standard" must stay first. The array size has to follow
// the number of rows: too large a size would leave entries with an empty name.
const std::array<ShaderInfo, 14>& Shaders() {
  static const std::array<ShaderInfo, 14> table = {{
      {"Standard", true, BlendMode::Opaque, 2000},
      {"Legacy Shaders/Diffuse", true, BlendMode::Opaque, 2000},
      {"Mobile/Diffuse", true, BlendMode::Opaque, 2000},
      {"Unlit", false, BlendMode::Opaque, 2000},
      {"Unlit/Texture", false, BlendMode::Opaque, 2000},
      {"Unlit/Color", false, BlendMode::Opaque, 2000},
      {"Transparent/Cutout/Diffuse", true, BlendMode::Cutout, 2450},
      {"Transparent/Diffuse", true, BlendMode::AlphaBlend, 3000},
      {"Unlit/Transparent", false, BlendMode::AlphaBlend, 3000},
      {"Sprites/Default", false, BlendMode::AlphaBlend, 3000},
      {"Particles/Alpha Blended", false, BlendMode::AlphaBlend, 3000},
      {"Particles/Additive", false, BlendMode::Additive, 3000},
      {"Legacy Shaders/Particles/Additive", false, BlendMode::Additive, 3000},
      {"Skybox/Procedural", false, BlendMode::Opaque, 1000},
  }};
  return table;
}

}  // namespace

// The match is exact, case included. Null means the name is not in the table.
const ShaderInfo* FindShader(const std::string& name) {
  for (const ShaderInfo& s : Shaders()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const ShaderInfo& ShaderOrDefault(const std::string& name) {
  if (const ShaderInfo* s = FindShader(name)) return *s;
  log::Warn("render: unknown shader \"{}\", using Standard", name);
  return Shaders()[0];
}

Material::Material(std::string shader) : shader_(&ShaderOrDefault(shader)), id_(NextMaterialId()) {}

Material::Material(const Material& other)
    : Asset(other),
      mainTextureScale(other.mainTextureScale),
      mainTextureOffset(other.mainTextureOffset),
      doubleSided(other.doubleSided),
      fadesWithAlpha(other.fadesWithAlpha),
      name_(other.name_ + " (Instance)"),
      shader_(other.shader_),
      colors_(other.colors_),
      textures_(other.textures_),
      floats_(other.floats_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_),
      id_(NextMaterialId()) {}

bool Material::SetShader(const std::string& name) {
  const ShaderInfo* s = FindShader(name);
  if (!s) return false;
  // Only the shader changes: properties, keywords and a queue set by hand carry over.
  shader_ = s;
  return true;
}

void Material::SetColor(const std::string& property, Color c) { colors_[property] = c; }

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  return property == "_EmissionColor" ? Color::Black() : Color::White();
}

void Material::SetTexture(const std::string& property, TexturePtr t) {
  if (t) {
    textures_[property] = std::move(t);
  } else {
    // Null removes the entry, so GetTexture reports the property as unset.
    textures_.erase(property);
  }
}

TexturePtr Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  // A stored 0 counts as set and is returned; the fallback is for a missing entry.
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace engine
