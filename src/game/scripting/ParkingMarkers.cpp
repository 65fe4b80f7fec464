// Parking-bay dressing: the marking that answers the vehicle being set in its bay, and the bay-and-arrow pose.
#include "game/scripting/ParkingMarkers.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/parking/ParkingZone.h"

namespace parkwell {

// The event is static and can outlive this marker, so the callback holds a Ref and tests it before
// use. The subscription is kept in a member because OnDisable ends it by resetting that member.
void PositionSet::OnEnable() {
  engine::Ref<PositionSet> self(this);
  onPlayerTransformSet_ = SetVehicleTransform::OnPlayerTransformSet.Subscribe([self] {
    if (self) self->Mark(engine::Color::Green(), false);
  });
}

void PositionSet::OnDisable() { onPlayerTransformSet_.reset(); }

void PositionSet::Start() { Mark(engine::Color::White(), true); }

// Start and the event callback both go through here, so colour and glow change together. A missing
// renderer is logged, but the glow is still switched.
void PositionSet::Mark(engine::Color colour, bool glow) {
  if (parkingRenderer) {
    if (engine::MaterialPtr material = parkingRenderer->material()) material->SetColor(colour);
  } else {
    engine::log::Error("{}: PositionSet has no parkingRenderer to colour", sceneObject().path());
  }
  if (glowObject) glowObject->SetActive(glow);
}

// Both transforms are optional and are placed independently. A stored position of (1, 2, 3) puts
// the bay there and the arrow at (1, 3, 2), and angles of (10, 20, 30) reach the arrow as (10, 30,
// 20) before they become a quaternion.
void TransformChanger::Start() {
  const engine::Vec3& p = transformPosition;
  const engine::Vec3& r = transformRotation;
  if (arrowTransform) arrowTransform->SetPositionAndRotation({p.x, p.z, p.y}, engine::EulerToQuat({r.x, r.z, r.y}));
  if (parkingTransform) parkingTransform->SetPositionAndRotation(p, engine::EulerToQuat(r));
}

ENGINE_REGISTER_TYPE(PositionSet) {
  type.Field("parkingRenderer", &PositionSet::parkingRenderer);
  type.Field("glowObject", &PositionSet::glowObject);
}

ENGINE_REGISTER_TYPE(TransformChanger) {
  type.Field("arrowTransform", &TransformChanger::arrowTransform);
  type.Field("parkingTransform", &TransformChanger::parkingTransform);
  type.Field("transformPosition", &TransformChanger::transformPosition);
  type.Field("transformRotation", &TransformChanger::transformRotation);
}

}  // namespace parkwell
