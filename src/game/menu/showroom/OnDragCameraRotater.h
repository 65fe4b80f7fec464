// The showroom camera: a drag turns it around the shown vehicle, and from the first drag it keeps spinning
// slowly on its own until the garage view is left.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace parkwell {

class OnDragCameraRotater : public engine::Behaviour {
 public:
  float _dragSensitivity = 3;  // degrees per pixel
  float _rotationY = 0;        // wanted yaw
  float _rotationX = 0;        // wanted pitch
  engine::Ref<engine::SceneObject> _target;
  float _distanceFromTarget = 3;
  engine::Vec3 _currentRotation{0, 0, 0};
  engine::Vec3 _smoothVelocity{0, 0, 0};
  float _smoothTime = 0.2f;
  engine::Vec2 _rotationXMinMax{-40, 40};
  float rotationSpeed = 5;  // degrees per second of the spin on its own
  bool useCameraRotation = false;
  int interval = 1;  // the spin runs on frames whose count is a multiple of this
  bool isPositive = true;

  void Update() override;
  // Called by the showroom's drag surface with each movement of a drag.
  void OnDrag(engine::PointerEvent& pointerData) override;
  // Clamps the pitch, smooths towards the wanted angles and places the camera on its orbit.
  void CameraRotation();
};

}  // namespace parkwell
