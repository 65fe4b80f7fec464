// The particle presets. Shapes emit along the object's forward, so weather emitters face down.
#include "engine/render/ParticlePresets.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"

namespace engine {

namespace {

// Turns a preset name into a full set of field values on a ParticleSystem. ApplyParticlePreset
// looks the name up in a table and runs the matching function, which starts from Common, directly
// or through MudSpray, and then overwrites what differs. That order matters, because Common also
// clears lists and resets values a preset may set. The presets write only public settings, so live
// particles and the emission clock stay as they were. The textured materials share one glow
// texture, created on first use and kept for the rest of the program.
TexturePtr SharedGlow() {
  static TexturePtr glow = textures::Glow(64);
  return glow;
}

// Each call makes a new material, so changing the material of one system does not alter another;
// only the glow texture is shared.
MaterialPtr ParticleMaterial(const char* shader, bool textured) {
  auto m = std::make_shared<Material>(shader);
  if (textured) m->SetMainTexture(SharedGlow());
  return m;
}

void Common(ParticleSystem& p) {
  p.looping = true;
  p.playOnAwake = true;
  p.duration = 5;
  p.bursts.clear();
  p.startColors.clear();
  p.startRotation = {0, 0};
  p.rotationSpeed = {0, 0};
  p.drag = 0;
  p.velocityStretch = 0;
  p.endSizeScale = 1;
  p.endColor = Color::White();
  p.simulationSpace = SimulationSpace::World;
}

// At 600 a second and at most 1.6 s of life about 960 drops are alive, well under the cap of 1500.
void Rain(ParticleSystem& p) {
  Common(p);
  p.shape = ParticleShape::Box;
  p.shapeBoxSize = {30, 30, 1};
  p.rateOverTime = 600;
  p.maxParticles = 1500;
  p.startLifetime = {1.2f, 1.6f};
  p.startSpeed = {14, 18};
  p.startSize = {0.03f, 0.05f};
  p.startColor = {0.75f, 0.8f, 0.9f, 0.55f};
  p.gravityModifier = 0.5f;
  // A streak covers 0.05 s of motion, so a drop at 14 to 18 units per second is drawn 0.7 to 0.9
  // long.
  p.velocityStretch = 0.05f;
  p.material = ParticleMaterial("Particles/Alpha Blended", false);
}

void Snow(ParticleSystem& p) {
  Common(p);
  p.shape = ParticleShape::Box;
  p.shapeBoxSize = {30, 30, 1};
  p.rateOverTime = 250;
  // The cap has to cover the longest life: 250 a second for 7 s is 1750 flakes.
  p.maxParticles = 2000;
  p.startLifetime = {5, 7};
  p.startSpeed = {1, 2};
  p.startSize = {0.08f, 0.18f};
  p.startColor = {1, 1, 1, 0.9f};
  p.gravityModifier = 0.02f;
  p.rotationSpeed = {-90, 90};
  p.material = ParticleMaterial("Particles/Alpha Blended", true);
}

void MudSpray(ParticleSystem& p) {
  Common(p);
  p.shape = ParticleShape::Cone;
  p.shapeAngle = 30;
  p.shapeRadius = 0.15f;
  p.rateOverTime = 40;
  p.maxParticles = 200;
  p.startLifetime = {0.5f, 0.9f};
  p.startSpeed = {3, 5};
  p.startSize = {0.12f, 0.25f};
  p.startColor = {0.3f, 0.2f, 0.1f, 0.95f};
  p.gravityModifier = 1;
  p.drag = 0.5f;
  p.endSizeScale = 1.6f;
  // The end colour multiplies the start colour, so white with alpha 0 keeps the brown and only
  // fades it out.
  p.endColor = {1, 1, 1, 0};
  p.material = ParticleMaterial("Particles/Alpha Blended", true);
}

void WaterSplash(ParticleSystem& p) {
  // Takes the cone, rate, lifetime, gravity, drag and fade from MudSpray, so changes there also
  // reach the splash. It must run before the lines below, which replace some of its values.
  MudSpray(p);
  p.startColor = {0.75f, 0.85f, 1, 0.7f};
  p.startSpeed = {3, 6};
  p.startSize = {0.1f, 0.2f};
  p.endSizeScale = 2;
}

void Sparkles(ParticleSystem& p) {
  Common(p);
  p.shape = ParticleShape::Sphere;
  p.shapeRadius = 0.6f;
  p.rateOverTime = 25;
  p.maxParticles = 100;
  p.startLifetime = {0.6f, 1.2f};
  p.startSpeed = {0.2f, 0.6f};
  p.startSize = {0.1f, 0.25f};
  p.startColor = {1, 0.9f, 0.5f, 1};
  p.endSizeScale = 0.2f;
  p.endColor = {1, 1, 1, 0};
  p.material = ParticleMaterial("Particles/Additive", true);
}

void Confetti(ParticleSystem& p) {
  Common(p);
  // Overrides the looping set by Common, so the bursts go off once per Play.
  p.looping = false;
  p.duration = 3;
  p.shape = ParticleShape::Cone;
  p.shapeAngle = 35;
  p.shapeRadius = 0.3f;
  p.rateOverTime = 0;
  // With a rate of 0 these are the only source: 150 pieces at once and 80 more after 0.4 s, 230 in
  // total and within the cap of 400.
  p.bursts = {{0, 150}, {0.4f, 80}};
  p.maxParticles = 400;
  p.startLifetime = {2.5f, 3.5f};
  p.startSpeed = {7, 11};
  p.startSize = {0.12f, 0.2f};
  p.startRotation = {0, 360};
  p.rotationSpeed = {-360, 360};
  p.startColors = {{0.95f, 0.2f, 0.25f, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.85f, 0.1f, 1}, {0.3f, 0.85f, 0.3f, 1},
                   {0.9f, 0.4f, 0.95f, 1}};
  p.gravityModifier = 0.35f;
  p.drag = 1.2f;
  p.material = ParticleMaterial("Particles/Alpha Blended", false);
}

}  // namespace

bool ApplyParticlePreset(ParticleSystem& system, const std::string& name) {
  struct Entry {
    const char* name;
    void (*apply)(ParticleSystem&);
  };
  static const Entry kPresets[] = {{"Rain", Rain},       {"Snow", Snow},         {"MudSpray", MudSpray},
                                   {"WaterSplash", WaterSplash}, {"Sparkles", Sparkles}, {"Confetti", Confetti}};
  for (const Entry& e : kPresets) {
    // The match is exact, including upper and lower case.
    if (name == e.name) {
      e.apply(system);
      return true;
    }
  }
  return false;
}

}  // namespace engine
