// Showroom camera orbit. The smoothing runs on each Euler angle on its own, without wrapping at 360 degrees,
// so a long spin keeps counting up rather than jumping back.
#include "game/menu/showroom/OnDragCameraRotater.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "game/menu/MenuManager.h"

namespace parkwell {

void OnDragCameraRotater::Update() {
  if (interval <= 0 || time().frameCount % interval != 0 || !useCameraRotation) return;
  const float step = time().deltaTime * rotationSpeed;
  _rotationY += isPositive ? step : -step;
  CameraRotation();
}

void OnDragCameraRotater::OnDrag(engine::PointerEvent& pointerData) {
  // Window pixels count y downwards; a drag upwards raises the camera over the vehicle.
  _rotationY += pointerData.delta.x * _dragSensitivity;
  _rotationX += -pointerData.delta.y * _dragSensitivity;
  CameraRotation();
  // From now on the camera is ours: the fly-in must not move it any more.
  MenuManager* menu = MenuManager::Instance();
  if (menu && menu->garageAnimator) menu->garageAnimator->SetEnabled(false);
  useCameraRotation = true;
}

void OnDragCameraRotater::CameraRotation() {
  _rotationX = std::clamp(_rotationX, _rotationXMinMax.x, std::max(_rotationXMinMax.x, _rotationXMinMax.y));
  const engine::Vec3 wanted{_rotationX, _rotationY, 0};
  const float dt = time().deltaTime;
  for (int axis = 0; axis < 3; ++axis) {
    _currentRotation[axis] =
        engine::SmoothDamp(_currentRotation[axis], wanted[axis], _smoothVelocity[axis], _smoothTime, dt);
  }
  engine::Transform& camera = transform();
  camera.SetLocalEulerAngles(_currentRotation);
  if (_target) camera.SetPosition(_target->transform().position() - camera.forward() * _distanceFromTarget);
}

ENGINE_REGISTER_TYPE(OnDragCameraRotater) {
  type.Field("_dragSensitivity", &OnDragCameraRotater::_dragSensitivity);
  type.Field("_rotationY", &OnDragCameraRotater::_rotationY);
  type.Field("_rotationX", &OnDragCameraRotater::_rotationX);
  type.Field("_target", &OnDragCameraRotater::_target);
  type.Field("_distanceFromTarget", &OnDragCameraRotater::_distanceFromTarget);
  type.Field("_currentRotation", &OnDragCameraRotater::_currentRotation);
  type.Field("_smoothVelocity", &OnDragCameraRotater::_smoothVelocity);
  type.Field("_smoothTime", &OnDragCameraRotater::_smoothTime);
  type.Field("_rotationXMinMax", &OnDragCameraRotater::_rotationXMinMax);
  type.Field("rotationSpeed", &OnDragCameraRotater::rotationSpeed);
  type.Field("useCameraRotation", &OnDragCameraRotater::useCameraRotation);
  type.Field("interval", &OnDragCameraRotater::interval);
  type.Field("isPositive", &OnDragCameraRotater::isPositive);
}

}  // namespace parkwell
