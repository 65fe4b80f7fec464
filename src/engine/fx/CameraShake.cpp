// Shake noise and fading, and putting the offset on and off the camera.
#include "engine/fx/CameraShake.h"

#include <glm/gtc/noise.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(CameraShake) {
  type.Field("positionInfluence", &CameraShake::positionInfluence);
  type.Field("rotationInfluence", &CameraShake::rotationInfluence);
  type.Field("useUnscaledTime", &CameraShake::useUnscaledTime);
  type.Method("ShakeOnce", &CameraShake::ShakeOnce);
  type.Method("StopAll", &CameraShake::StopAll);
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  Shake s{magnitude, roughness, std::max(fadeInTime, 0.0f), std::max(fadeOutTime, 0.0f)};
  // Each shake reads its own stretch of noise, so overlapping shakes do not move in step.
  s.seed = Vec3(random().Range(0.0f, 1000.0f), random().Range(0.0f, 1000.0f), random().Range(0.0f, 1000.0f));
  if (s.fadeIn == 0) {
    s.fade = 1;
    s.rising = false;
  }
  shakes_.push_back(s);
}

void CameraShake::OnEnable() { FxSystem::Of(world()).AddShake(*this); }

void CameraShake::OnDisable() {
  RemoveOffset();
  shakes_.clear();
}

// Advances one shake; false once it has died away.
bool CameraShake::Step(Shake& s, float dt) {
  if (s.rising) {
    s.fade += dt / s.fadeIn;
    if (s.fade >= 1) {
      s.fade = 1;
      s.rising = false;
    }
  } else {
    s.fade = s.fadeOut > 0 ? s.fade - dt / s.fadeOut : 0;
  }
  // The noise slows down as the shake fades, so it settles instead of buzzing at a small size.
  s.tick += dt * s.roughness * s.fade;
  return s.fade > 0;
}

void CameraShake::ApplyOffset(float deltaTime, float unscaledDeltaTime) {
  const float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
  Vec3 amount{0};
  for (auto it = shakes_.begin(); it != shakes_.end();) {
    Shake& s = *it;
    if (!Step(s, dt)) {
      it = shakes_.erase(it);
      continue;
    }
    const Vec3 noise(glm::perlin(Vec2(s.tick, s.seed.x)), glm::perlin(Vec2(s.tick, s.seed.y)),
                     glm::perlin(Vec2(s.tick, s.seed.z)));
    amount += noise * (s.magnitude * s.fade);
    ++it;
  }
  positionOffset_ = amount * positionInfluence;
  rotationOffset_ = amount * rotationInfluence;
  if (shakes_.empty()) return;
  Transform& t = transform();
  ownPosition_ = t.localPosition();
  ownRotation_ = t.localRotation();
  t.SetLocalPosition(ownPosition_ + ownRotation_ * positionOffset_);
  t.SetLocalRotation(ownRotation_ * EulerToQuat(rotationOffset_));
  shakenPosition_ = t.localPosition();
  shakenRotation_ = t.localRotation();
  applied_ = true;
}

void CameraShake::RemoveOffset() {
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  // Something moved the camera after the shake went on: keep that move and take off only the shake.
  const Vec3 moved = t.localPosition() - shakenPosition_;
  t.SetLocalPosition(ownPosition_ + moved);
  if (t.localRotation() == shakenRotation_) t.SetLocalRotation(ownRotation_);
}

}  // namespace engine
