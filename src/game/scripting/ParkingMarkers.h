// Parking-bay dressing: a marking that turns green once the vehicle has been placed in its bay, and one stored pose
// that places both a bay and its arrow.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

// White (with its glow on) from the first frame; green (glow off) from the first time the vehicle is set in its
// bay until the scene reloads.
class PositionSet : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> parkingRenderer;
  engine::Ref<engine::SceneObject> glowObject;  // optional

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Mark(engine::Color colour, bool glow);
  engine::StaticEvent::Subscription onPlayerTransformSet_;
};

// Before the first frame, places `parkingTransform` at the stored world pose and `arrowTransform` at the same pose
// with the second and third components of position and angles exchanged (the arrow's data is laid out x, z, y).
class TransformChanger : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> arrowTransform;
  engine::Ref<engine::Transform> parkingTransform;
  engine::Vec3 transformPosition{0, 0, 0};
  engine::Vec3 transformRotation{0, 0, 0};  // Euler degrees

  void Start() override;
};

}  // namespace parkwell
