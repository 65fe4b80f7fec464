// A screen-space element that stands over a point of the 3D world, like a name tag over a head: each frame, after
// the world has moved, it puts its rect where the point shows on the screen and shows its content only while the
// point is in front of the camera and within reach. Nearer points may draw their content larger.
//
// Put it on a rect directly under a canvas root (or under a rect that fills the screen) with its anchors at the
// bottom left corner: its anchored position is then the screen point in canvas units.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Transform;

class WorldAnchor final : public Behaviour {
 public:
  Ref<Transform> target;          // the point it stands over; empty: `worldPosition`
  Vec3 worldPosition{0, 0, 0};
  Vec3 offset{0, 0, 0};           // added to the point, in world units
  Ref<Camera> camera;             // empty: the main camera, or else the camera drawn last onto the screen
  Ref<SceneObject> content;       // shown only while the point is visible and within reach
  float maxDistance = 0;          // metres from the camera; 0: any distance
  float referenceDistance = 0;    // the content's own size at this distance, smaller further off; 0: fixed size
  float minScale = 0.4f;          // the smallest it shrinks to
  float maxScale = 1.0f;          // the largest it grows to, near the camera

  void LateUpdate() override;

  // Where the point is, in window pixels (origin bottom left) and metres in front of the camera (z), from the
  // last frame; and whether it was shown.
  Vec3 screenPoint() const { return screenPoint_; }
  bool visible() const { return visible_; }

 private:
  Vec3 screenPoint_{0, 0, 0};
  bool visible_ = false;
};

}  // namespace engine
