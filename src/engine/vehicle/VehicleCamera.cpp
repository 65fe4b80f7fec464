// Follow camera placement, smoothing and wall avoidance.
#include "engine/vehicle/VehicleCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/ICameraDistanceProvider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePackage.h"

namespace engine {

namespace {

// Places a chase camera behind a vehicle once per frame. LateUpdate finds the vehicle, smooths a
// heading into yaw_, works out a wanted place from it and eases the camera there, with
// KeepOutOfWalls applied to both the goal and the eased position. placed_ tells whether there is
// an earlier pose to smooth from. YawOf measures from +z towards +x, which is why the sine and
// cosine in LateUpdate give the direction back.
float YawOf(const Vec3& forward) { return std::atan2(forward.x, forward.z); }

float AngleTowards(float from, float to, float t) {
  // Wraps the difference to the shorter way round: from 3.1 to -3.1 is a turn of about 0.08, not
  // -6.2.
  float d = std::remainder(to - from, 2 * 3.14159265f);
  return from + d * t;
}

}  // namespace

VehicleController* VehicleCamera::Followed() const {
  if (target) return target.get();
  auto* package = world().GetSystem<VehiclePackage>();
  return package ? package->playerVehicle() : nullptr;
}

void VehicleCamera::DistanceAndHeight(VehicleController& v, float& d, float& h) const {
  d = distance;
  h = height;
  if (auto* provider = v.GetComponent<ICameraDistanceProvider>()) {
    d = provider->CameraDistance();
    h = provider->CameraHeight();
  }
}

Vec3 VehicleCamera::KeepOutOfWalls(VehicleController& v, const Vec3& pivot, const Vec3& wanted) const {
  auto* physics = world().GetSystem<PhysicsSystem>();
  if (!physics) return wanted;
  const Vec3 ray = wanted - pivot;
  const float length = glm::length(ray);
  if (length < 1e-3f) return wanted;
  const RigidBody* own = v.GetComponent<RigidBody>();
  for (const RaycastHit& hit : physics->RaycastAll(pivot, ray, length + wallMargin, wallLayers,
                                                   QueryTriggers::Ignore)) {
    if (own && hit.rigidbody == own) continue;  // the vehicle itself
    const float keep = std::max(hit.distance - wallMargin, 0.5f);
    return keep < length ? pivot + ray / length * keep : wanted;
  }
  return wanted;
}

void VehicleCamera::Snap() {
  // LateUpdate then takes heading and position without smoothing. With no vehicle to follow the
  // flag stays false, so the first frame that has one snaps.
  placed_ = false;
  LateUpdate();
}

void VehicleCamera::LateUpdate() {
  VehicleController* v = Followed();
  if (!v) return;
  const Transform& vt = v->transform();
  float d, h;
  DistanceAndHeight(*v, d, h);
  const float dt = time().deltaTime;
  const float wantedYaw = YawOf(vt.forward());
  // The exponential makes the smoothing independent of frame rate: two frames of 0.01 s close the
  // same share of the gap as one of 0.02 s, about 6% at a damping of 3.
  yaw_ = placed_ ? AngleTowards(yaw_, wantedYaw, 1 - std::exp(-rotationDamping * dt)) : wantedYaw;
  const Vec3 behind{std::sin(yaw_), 0, std::cos(yaw_)};
  const Vec3 pivot = vt.position() + Vec3(0, 1, 0);
  const Vec3 wanted = KeepOutOfWalls(*v, pivot, vt.position() - behind * d + Vec3(0, h, 0));
  Transform& t = transform();
  const Vec3 position = placed_ ? glm::mix(t.position(), wanted, 1 - std::exp(-positionDamping * dt)) : wanted;
  // Never stay behind a wall while catching up.
  t.SetPosition(KeepOutOfWalls(*v, pivot, position));
  t.LookAt(vt.position() + vt.forward() * lookAhead + Vec3(0, 0.5f, 0));
  placed_ = true;
}

ENGINE_REGISTER_TYPE(VehicleCamera) {
  type.Field("target", &VehicleCamera::target);
  type.Field("distance", &VehicleCamera::distance);
  type.Field("height", &VehicleCamera::height);
  type.Field("positionDamping", &VehicleCamera::positionDamping);
  type.Field("rotationDamping", &VehicleCamera::rotationDamping);
  type.Field("lookAhead", &VehicleCamera::lookAhead);
  type.Field("wallMargin", &VehicleCamera::wallMargin);
  type.Field("wallLayers", &VehicleCamera::wallLayers);
  type.Method("Snap", &VehicleCamera::Snap);
}

}  // namespace engine
