// The wheel rays of a raycast vehicle. Unlike Bullet's default one, it looks past triggers (a thin trigger on the
// road must not lift the wheels off it) and past the vehicle's own bodies, and it reports ground that is a plain
// collider as Bullet's fixed body.
#pragma once

#include <vector>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btDynamicsWorld;

namespace engine {

class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  explicit VehicleRaycaster(btDynamicsWorld& world) : world_(world) {}

  // Bodies the rays pass through (the chassis, a trailer).
  void Ignore(const btCollisionObject* object) { ignored_.push_back(object); }
  void ClearIgnored() { ignored_.clear(); }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  std::vector<const btCollisionObject*> ignored_;
};

}  // namespace engine
