// Particle emission, motion and billboards.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticlePresets.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Emits, moves and draws particles on the CPU, and registers their settings with the type
// registry. Play starts the emission clock; each Simulate call then ages and moves the live
// particles, removes the expired ones and spawns new ones from bursts and the steady rate. Build
// only reads that state and turns it into billboards or ribbons for a given view. Two flags steer
// this: emitting_ lets the clock run, while playing_ stays set after emission ends until Simulate
// finds no particles left or Stop clears them. Positions and velocities are held in world or local
// space according to simulationSpace, which Spawn and Build must read alike.
template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<const char*, ParticleShape> values[] = {
      {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}, {"Sphere", ParticleShape::Sphere}};
};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::pair<const char*, SimulationSpace> values[] = {{"Local", SimulationSpace::Local},
                                                                      {"World", SimulationSpace::World}};
};

ENGINE_REGISTER_TYPE(ParticleRange) {
  type.Field("min", &ParticleRange::min);
  type.Field("max", &ParticleRange::max);
}

ENGINE_REGISTER_TYPE(ParticleBurst) {
  type.Field("time", &ParticleBurst::time);
  type.Field("count", &ParticleBurst::count);
}

ENGINE_REGISTER_TYPE(ParticleSystem) {
  // The preset comes first in a file, so the fields written after it refine it.
  type.Property<std::string>("preset", [](ParticleSystem& p, const std::string& name) { p.ApplyPreset(name); });
  type.Field("duration", &ParticleSystem::duration);
  type.Field("looping", &ParticleSystem::looping);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake);
  type.Field("startLifetime", &ParticleSystem::startLifetime);
  type.Field("startSpeed", &ParticleSystem::startSpeed);
  type.Field("startSize", &ParticleSystem::startSize);
  type.Field("startRotation", &ParticleSystem::startRotation);
  type.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
  type.Field("startColor", &ParticleSystem::startColor);
  type.Field("startColors", &ParticleSystem::startColors);
  type.Field("gravityModifier", &ParticleSystem::gravityModifier);
  type.Field("drag", &ParticleSystem::drag);
  type.Field("simulationSpace", &ParticleSystem::simulationSpace);
  type.Field("maxParticles", &ParticleSystem::maxParticles);
  type.Field("rateOverTime", &ParticleSystem::rateOverTime);
  type.Field("bursts", &ParticleSystem::bursts);
  type.Field("shape", &ParticleSystem::shape);
  type.Field("shapeAngle", &ParticleSystem::shapeAngle);
  type.Field("shapeRadius", &ParticleSystem::shapeRadius);
  type.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
  type.Field("endSizeScale", &ParticleSystem::endSizeScale);
  type.Field("endColor", &ParticleSystem::endColor);
  type.Field("velocityStretch", &ParticleSystem::velocityStretch);
  type.Field("material", &ParticleSystem::material);
  type.Method("Play", &ParticleSystem::Play);
  type.Method("Stop", &ParticleSystem::Stop);
  type.Method("Clear", &ParticleSystem::Clear);
  type.Method("Emit", &ParticleSystem::Emit);
}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleSystem::Awake() {
  // autoStarted_ makes this a one-time start, so a later Awake does not restart a system that was
  // stopped on purpose.
  if (playOnAwake && !autoStarted_) {
    autoStarted_ = true;
    Play();
  }
}

void ParticleSystem::Play() {
  // Simulate walks the bursts with a single index and halts at the first one not yet due, so they
  // must be in time order.
  std::sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  // A system that is already emitting keeps its place in the cycle. One that was stopped, has run
  // out or was only fed by Emit starts again from time 0; its live particles stay.
  if (!playing_ || !emitting_) {
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;  // live particles finish their lives
  if (clear) {
    particles_.clear();
    playing_ = false;
  }
}

float ParticleSystem::Random(const ParticleRange& r) {
  // A fixed or reversed range gives min, since the distribution requires min not to exceed max. No
  // random number is drawn in that case.
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::Spawn(const Mat4& toWorld) {
  // At the cap the new particle is dropped, not postponed; older ones are never pushed out to make
  // room.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Vec3 position{0, 0, 0}, direction{0, 0, 1};
  switch (shape) {
    case ParticleShape::Cone: {
      // A point on the base disc, flying out at up to the cone's angle (more the further out it starts).
      float x = 0, y = 0;
      // Points of the square outside the unit circle are drawn again, which spreads the starts
      // evenly over the disc.
      do {
        x = unit(rng_);
        y = unit(rng_);
      } while (x * x + y * y > 1);
      position = Vec3(x, y, 0) * shapeRadius;
      // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees. With an
      // angle of 45 the spread is 1: a start on the rim leaves at 45 degrees, one halfway out at
      // about 27.
      const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kDegToRad);
      direction = glm::normalize(Vec3(x * spread, y * spread, 1));
      break;
    }
    case ParticleShape::Box:
      // The random factors run from -1 to 1, hence the half: a side of 30 gives -15 to 15 around
      // the centre.
      position = Vec3(unit(rng_), unit(rng_), unit(rng_)) * shapeBoxSize * 0.5f;
      direction = {0, 0, 1};
      break;
    case ParticleShape::Sphere: {
      Vec3 d;
      // Besides points outside the sphere this rejects those almost at the centre, which have no
      // usable direction to normalize. The position uses the unnormalized d, so starts fill the
      // volume and not just the surface.
      do {
        d = Vec3(unit(rng_), unit(rng_), unit(rng_));
      } while (glm::dot(d, d) > 1 || glm::dot(d, d) < 1e-6f);
      direction = glm::normalize(d);
      position = d * shapeRadius;
      break;
    }
  }
  Particle p{};
  const bool world = simulationSpace == SimulationSpace::World;
  // In world space the emitter's transform is applied once, at birth, so later moves of the
  // emitter leave the particle behind. In local space it is applied in Build and the particle
  // follows.
  p.position = world ? Vec3(toWorld * Vec4(position, 1)) : position;
  const float speed = Random(startSpeed);
  // The 0 in the fourth component leaves out the translation, and normalizing removes the object's
  // scale, so startSpeed is the true world speed.
  p.velocity = (world ? glm::normalize(Vec3(toWorld * Vec4(direction, 0))) : direction) * speed;
  // The lower bound keeps Build's division of age by lifetime away from zero.
  p.lifetime = std::max(0.01f, Random(startLifetime));
  p.size = Random(startSize);
  p.rotation = Random(startRotation) * kDegToRad;
  p.spin = Random(rotationSpeed) * kDegToRad;
  Color c = startColor;
  if (!startColors.empty()) {
    // The distribution includes its upper bound, so the last index is size - 1; the check above
    // keeps that from wrapping round on an empty list.
    c = startColors[std::uniform_int_distribution<std::size_t>(0, startColors.size() - 1)(rng_)];
  }
  p.color = c.ToVec4();
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  const Mat4 toWorld = transform().localToWorldMatrix();
  for (int i = 0; i < count; ++i) Spawn(toWorld);
  // Only playing_ is set, so the particles are simulated without starting the clock, the rate or
  // the bursts.
  playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 gravity = Vec3(0, -kGravity * gravityModifier, 0);
  // Clamped at 0 so that strong drag over a long step stops a particle instead of reversing it:
  // drag 1.2 with a step of 1 s would give -0.2.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    // The velocity is updated first and the new value moves the particle. Particles spawned
    // further down are first moved in the next call.
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Once emission has ended the clock stands still; the system counts as playing until its last
  // particle is gone.
  if (!isEmitting()) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  const Mat4 toWorld = transform().localToWorldMatrix();
  time_ += dt;
  // A loop rather than a single test, so a long step fires every burst that fell due within it.
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) {
    for (int i = 0; i < bursts[nextBurst_].count; ++i) Spawn(toWorld);
  }
  // Carries the fraction over between frames. At 40 a second and 60 frames a second each step adds
  // about 0.67: the first spawns nothing, the second reaches 1.33, spawns one and keeps 0.33.
  emitCarry_ += rateOverTime * dt;
  for (; emitCarry_ >= 1; emitCarry_ -= 1) Spawn(toWorld);
  if (time_ >= duration) {
    if (looping) {
      // The overshoot is kept so cycles do not drift: 5.01 s into a cycle of 5 goes on at 0.01.
      // The minimum avoids a remainder by zero, which is not a number.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Build(const ViewFrame& view, DynamicGeometry& out) const {
  if (particles_.empty()) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1);
  // Back to front, so alpha-blended particles overlap correctly.
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(particles_.size());
  for (const Particle& p : particles_) {
    const Vec3 w = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
    // Depth is measured along the view direction, not as distance to the camera. The stored
    // pointers hold because particles_ does not change during Build.
    order.emplace_back(glm::dot(w - view.position, view.forward), &p);
  }
  // Particles of other blend modes, or without a material, stay in list order and skip the cost of
  // sorting.
  const bool sorted = material && material->shader().blend == BlendMode::AlphaBlend;
  if (sorted) std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const Vec4 endTint = endColor.ToVec4();
  for (const auto& [depth, p] : order) {
    // Runs from 0 at birth to just under 1, as Simulate removes a particle once its age reaches
    // its lifetime.
    const float t = p->age / p->lifetime;
    // Blends the factor from 1 to the end value: with endSizeScale 1.6, a particle halfway through
    // its life is drawn at 1.3 times its size. The colour below works the same way per channel.
    const float size = p->size * (1 + (endSizeScale - 1) * t);
    const Vec4 color = p->color * (Vec4(1) + (endTint - Vec4(1)) * t);
    const Vec3 w = local ? Vec3(toWorld * Vec4(p->position, 1)) : p->position;
    // A particle that hardly moves gives a ribbon no length or direction, so it falls back to a
    // billboard.
    if (velocityStretch > 0 && glm::dot(p->velocity, p->velocity) > 1e-6f) {
      const Vec3 v = local ? Vec3(toWorld * Vec4(p->velocity, 0)) : p->velocity;
      // The ribbon is centred on the particle and reaches half the stretch time each way: speed 16
      // with a stretch of 0.05 gives a length of 0.8.
      out.AddRibbon({w - v * velocityStretch * 0.5f, w + v * velocityStretch * 0.5f}, {size, size}, {color, color},
                    view.position, false);
    } else {
      out.AddBillboard(w, size, p->rotation, color, view);
    }
  }
}

bool ParticleSystem::ApplyPreset(const std::string& name) { return ApplyParticlePreset(*this, name); }

}  // namespace engine
