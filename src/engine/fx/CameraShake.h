// Shakes the object it sits on (a camera): each shake is smooth noise on position and rotation that fades in,
// then out. The offset is added after everything else has moved the camera this frame and taken off again at
// the end of the frame, so the camera's own motion is untouched and it never drifts. Shakes may overlap.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CameraShake final : public Behaviour {
 public:
  // How far one unit of magnitude moves (metres per axis) and turns (degrees per axis) the camera.
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
  Vec3 rotationInfluence{1, 1, 1};
  bool useUnscaledTime = false;

  // One shake: grows to `magnitude` over `fadeInTime`, then dies away over `fadeOutTime`. `roughness` is how
  // fast it moves (about the number of wobbles per second).
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  void StopAll() { shakes_.clear(); }
  int activeShakeCount() const { return static_cast<int>(shakes_.size()); }

  // This frame's offset (zero when nothing shakes).
  Vec3 positionOffset() const { return positionOffset_; }
  Vec3 rotationOffset() const { return rotationOffset_; }

  void OnEnable() override;
  void OnDisable() override;

  // Driven by the effects system: after animation, and at the end of the frame.
  void ApplyOffset(float deltaTime, float unscaledDeltaTime);
  void RemoveOffset();

 private:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
    float fade = 0;  // 0..1
    bool rising = true;
    float tick = 0;  // where in the noise it is
    Vec3 seed{0};
  };
  static bool Step(Shake& s, float dt);

  std::vector<Shake> shakes_;
  Vec3 positionOffset_{0};
  Vec3 rotationOffset_{0};
  // The camera's own pose while an offset is on it, given back exactly at the end of the frame.
  bool applied_ = false;
  Vec3 ownPosition_{0};
  Quat ownRotation_{1, 0, 0, 0};
  Vec3 shakenPosition_{0};
  Quat shakenRotation_{1, 0, 0, 0};
};

}  // namespace engine
