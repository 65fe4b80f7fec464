// Wheel rays that skip triggers and the vehicle itself.
#include "engine/physics/VehicleRaycaster.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxRay.h"

namespace engine {

namespace {

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>& ignored)
      : ClosestRayResultCallback(from, to), ignored(ignored) {}
  // Refers to the caller's list without copying it, so the list must outlive the ray test.
  const std::vector<const btCollisionObject*>& ignored;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Triggers are the objects without contact response, so wheels look through them.
    if (!object->hasContactResponse()) return false;
    if (std::find(ignored.begin(), ignored.end(), object) != ignored.end()) return false;
    if (!bt::IsBox(*object)) return true;
    btScalar fraction;
    btVector3 normal;
    // Boxes are tested during this filter call, and a hit counts when it is nearer than the best
    // so far. With a best fraction of 0.4, a box at 0.6 changes nothing.
    if (bt::RayHitsBox(*object, m_rayFromWorld, m_rayToWorld, fraction, normal) && fraction < m_closestHitFraction) {
      btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
      // Bullet declares the filter const, yet the hit must be recorded here. The flag says the
      // normal is already in world space.
      const_cast<GroundRay*>(this)->addSingleResult(hit, true);
    }
    return false;  // answered exactly here
  }
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundRay ray(from, to, ignored_);
  world_.rayTest(from, to, ray);
  // Bullet's vehicle reads null as a wheel with no ground under it.
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
  // Ground that is not a rigid body still needs a non-null answer, or the wheel would count as
  // airborne.
  if (!body) return &btTypedConstraint::getFixedBody();
  return const_cast<btRigidBody*>(body);
}

}  // namespace engine
