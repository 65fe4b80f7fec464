// A flat mini-map on the gameplay canvas: markers placed every frame by a linear map from a rectangle of the
// world (two corner objects) onto the map image (its origin and a far-corner marker). The world's depth axis z
// becomes the map's vertical axis. Nothing clamps a marker to the map.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace parkwell {

// On the object whose place is shown, normally the vehicle: moves its marker and turns it to the heading.
class MiniMap : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> playerInMap;
  engine::Ref<engine::RectTransform> map2dEnd;  // its local position is the map's size along x and y
  engine::Ref<engine::SceneObject> map3dParent;  // the world corner at the map's origin
  engine::Ref<engine::SceneObject> map3dEnd;     // the opposite world corner
  engine::Vec3 normalized{0, 0, 0};  // last normalised position, 0..1 inside the area
  engine::Vec3 mapped{0, 0, 0};      // last marker position

  void Update() override;
};

// On a target object: moves its marker, unturned.
class MiniMapTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> target2dEnd;
  engine::Ref<engine::SceneObject> target3dParent;
  engine::Ref<engine::SceneObject> map3dEnd;
  engine::Vec3 normalized{0, 0, 0};
  engine::Vec3 mapped{0, 0, 0};

  void Update() override;
};

}  // namespace parkwell
