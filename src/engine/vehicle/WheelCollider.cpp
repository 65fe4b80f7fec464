// Scene-file fields of a wheel.
#include "engine/vehicle/WheelCollider.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Lets scene files set a wheel's dimensions, suspension, grip, roles and visual model by name. The
// grounded flag, rpm, compression and spin are left out because they are live state that the
// vehicle writes, not settings to load.
ENGINE_REGISTER_TYPE(WheelCollider) {
  type.Field("radius", &WheelCollider::radius);
  type.Field("suspensionDistance", &WheelCollider::suspensionDistance);
  type.Field("suspensionStiffness", &WheelCollider::suspensionStiffness);
  type.Field("suspensionDamping", &WheelCollider::suspensionDamping);
  type.Field("friction", &WheelCollider::friction);
  type.Field("steered", &WheelCollider::steered);
  type.Field("driven", &WheelCollider::driven);
  type.Field("braked", &WheelCollider::braked);
  type.Field("handbrake", &WheelCollider::handbrake);
  type.Field("wheelModel", &WheelCollider::wheelModel);
}

}  // namespace engine
