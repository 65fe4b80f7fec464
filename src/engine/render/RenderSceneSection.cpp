// The "renderSettings" section of scene files: ambient light, fog, sky and quality, applied when the scene starts.
//
//   "renderSettings": { "ambientMode": "Trilight", "ambientSkyColor": [...], "ambientEquatorColor": [...],
//     "ambientGroundColor": [...], "ambientIntensity": 1, "fog": true, "fogMode": "Exponential",
//     "fogColor": [...], "fogDensity": 0.01, "sky": { "top": [...], "horizon": [...], "ground": [...],
//     "sunSize": 0.04, "exposure": 1 }, "quality": 2 }
#include "engine/core/Reflection.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"

#include <set>

namespace engine {

namespace {

// Turns the section's JSON into a function that applies it to a world. Reading and checking happen
// here, while the field reader is at hand; the returned function holds only finished values, so it
// can run later, and more than once, without the JSON. The static initialiser at the end registers
// this under the section's name.
std::function<void(World&)> CompileRenderSettings(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::Object)) r.Fail("an object of render settings");
  static const std::set<std::string> kKeys = {"ambientMode", "ambientSkyColor", "ambientEquatorColor",
                                              "ambientGroundColor", "ambientIntensity", "fog", "fogMode",
                                              "fogColor", "fogDensity", "fogStartDistance", "fogEndDistance",
                                              "sky", "quality"};
  // A setting newly read below must also be added to kKeys, or files that use it are reported as
  // having an unknown one.
  for (const std::string& key : r.Keys()) {
    if (!kKeys.count(key)) r.Member(key)->Error("unknown render setting '" + key + "'");
  }
  // Starts from the defaults, and the whole struct replaces the world's settings later, so a key
  // left out resets its value: without "fog", fog goes off.
  RenderSettings s;
  if (auto m = r.Member("ambientMode")) {
    const std::string mode = detail::ReadString(*m);
    if (mode != "Flat" && mode != "Trilight" && mode != "Skybox") m->Fail("Flat, Trilight or Skybox");
    // AmbientMode has no Skybox value, so that name is accepted and handled as Trilight.
    s.ambientMode = mode == "Flat" ? AmbientMode::Flat : AmbientMode::Trilight;
  }
  auto color = [&](const char* key, Color& out) {
    if (auto m = r.Member(key)) out = detail::ReadColor(*m);
  };
  auto number = [&](const char* key, float& out) {
    if (auto m = r.Member(key)) out = detail::ReadFloat(*m);
  };
  color("ambientSkyColor", s.ambientSkyColor);
  color("ambientEquatorColor", s.ambientEquatorColor);
  color("ambientGroundColor", s.ambientGroundColor);
  number("ambientIntensity", s.ambientIntensity);
  if (auto m = r.Member("fog")) s.fog = detail::ReadBool(*m);
  if (auto m = r.Member("fogMode")) {
    const std::string mode = detail::ReadString(*m);
    if (mode == "Linear") {
      s.fogMode = FogMode::Linear;
    } else if (mode == "Exponential") {
      s.fogMode = FogMode::Exponential;
    } else if (mode == "ExponentialSquared") {
      s.fogMode = FogMode::ExponentialSquared;
    } else {
      m->Fail("Linear, Exponential or ExponentialSquared");
    }
  }
  color("fogColor", s.fogColor);
  number("fogDensity", s.fogDensity);
  number("fogStartDistance", s.fogStartDistance);
  number("fogEndDistance", s.fogEndDistance);
  if (auto sky = r.Member("sky")) {
    auto m = std::make_shared<Material>("Skybox/Procedural");
    auto skyColor = [&](const char* key, const char* property) {
      // Sets only the colours given; RenderSystem::Sky checks HasColor and keeps its own default
      // for one the material lacks.
      if (auto c = sky->Member(key)) m->SetColor(property, detail::ReadColor(*c));
    };
    skyColor("top", "_SkyTint");
    skyColor("horizon", "_HorizonColor");
    skyColor("ground", "_GroundColor");
    if (auto v = sky->Member("sunSize")) m->SetFloat("_SunSize", detail::ReadFloat(*v));
    if (auto v = sky->Member("exposure")) m->SetFloat("_Exposure", detail::ReadFloat(*v));
    s.skybox = m;
  }
  // -1 marks an absent key, which leaves the world's quality level as it was.
  int quality = -1;
  if (auto m = r.Member("quality")) {
    quality = detail::ReadInt(*m);
    // Reports a 3 at its place in the file, where SetLevel would quietly clamp it to 2.
    if (quality < 0 || quality > 2) m->Fail("a quality level from 0 to 2");
  }
  // Captures by value because the locals are gone when this runs. Copying s copies only the
  // pointer to the sky material, so the worlds it is applied to share one material.
  return [s, quality](World& world) {
    if (auto* renderer = world.GetSystem<RenderSystem>()) {
      renderer->settings() = s;
      if (quality >= 0) renderer->quality().SetLevel(quality);
    }
  };
}

// Nothing here reads the flag; initialising it is what runs the registration.
[[maybe_unused]] const bool kRegistered = [] {
  RegisterSceneSection("renderSettings", CompileRenderSettings);
  return true;
}();

}  // namespace

}  // namespace engine
