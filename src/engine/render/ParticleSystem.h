// CPU particles drawn as camera-facing billboards (or streaks along their velocity, for rain). Enough of the
// usual modules for weather, mud and water spray, sparkles and confetti; ParticlePresets sets those up.
#pragma once

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

struct ParticleRange {
  static constexpr bool kEngineRecord = true;  // a record for the type registry
  float min = 1, max = 1;
};

struct ParticleBurst {
  static constexpr bool kEngineRecord = true;  // a record for the type registry
  float time = 0;
  int count = 10;
};

enum class ParticleShape { Cone, Box, Sphere };
enum class SimulationSpace { Local, World };

class ParticleSystem final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::ParticleSystem; }

  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{5, 5};
  ParticleRange startSpeed{5, 5};
  ParticleRange startSize{1, 1};
  ParticleRange startRotation{0, 0};  // degrees
  ParticleRange rotationSpeed{0, 0};  // degrees per second
  Color startColor = Color::White();
  std::vector<Color> startColors;  // when set, each particle takes one of these at random
  float gravityModifier = 0;
  float drag = 0;  // fraction of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::World;
  int maxParticles = 1000;
  // Emission.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape: a cone opening along the object's forward, a box or a sphere.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  // degrees
  float shapeRadius = 1;
  Vec3 shapeBoxSize{1, 1, 1};
  // Over lifetime: size and colour multiply from 1 towards these at death.
  float endSizeScale = 1;
  Color endColor = Color::White();
  // Rendering: 0 draws squares; above 0 stretches each particle along its velocity (seconds of motion).
  float velocityStretch = 0;
  MaterialPtr material;

  void Awake() override;
  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetStartColor(Color c) { startColor = c; }
  // Sets the fields from a named preset ("Rain", "Snow", "MudSpray", "WaterSplash", "Sparkles", "Confetti").
  bool ApplyPreset(const std::string& name);

  // Advances by `dt` seconds; the render system calls it once per frame.
  void Simulate(float dt);
  void Build(const ViewFrame& view, DynamicGeometry& out) const;
  void Seed(std::uint32_t seed) { rng_.seed(seed); }

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size, rotation, spin;
    Vec4 color;
  };
  float Random(const ParticleRange& r);
  void Spawn(const Mat4& toWorld);

  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345u};
  float time_ = 0;          // into the current cycle
  float emitCarry_ = 0;     // fractional particles owed by the rate
  std::size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool autoStarted_ = false;
};

}  // namespace engine
