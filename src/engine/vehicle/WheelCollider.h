// One wheel of a vehicle, on a child object of the vehicle. The object sits where the wheel's centre is with the
// suspension at rest; the suspension can compress by `suspensionDistance` above that. The wheel's visual mesh
// (the first child, unless `wheelModel` names another) is spun and steered to match.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class WheelCollider final : public Component {
 public:
  float radius = 0.34f;
  float suspensionDistance = 0.2f;
  // Per unit of the vehicle's mass, as Bullet's raycast vehicle counts it: 35 settles a car by about 7 cm.
  float suspensionStiffness = 35;
  float suspensionDamping = 3;
  float friction = 1.6f;  // grip as a friction coefficient
  bool steered = false;
  bool driven = false;
  bool braked = true;
  bool handbrake = false;  // the handbrake works on this wheel
  Ref<Transform> wheelModel;

  // Live state, written by the vehicle each step.
  bool isGrounded() const { return grounded_; }
  float rpm() const { return rpm_; }
  // How far the suspension is pressed in, 0 (at rest) .. 1 (fully in).
  float compression() const { return compression_; }

 private:
  friend class VehicleController;
  bool grounded_ = false;
  float rpm_ = 0;
  float compression_ = 0;
  float spin_ = 0;  // radians, for the visual
};

}  // namespace engine
