// Ray casts and overlap tests against the simulated colliders, with layer masks and the trigger option.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxRay.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Whether a query may report this collider.
bool Accepts(const Collider* c, int layerMask, QueryTriggers triggers) {
  // These flags are read live at query time, so a collider disabled since the last sync is refused
  // although Bullet still holds it.
  if (!c || !c->enabled || !c->sceneObject().activeInHierarchy()) return false;
  if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
  // The mask has one bit per layer: layer 3 gives 1 << 3 = 8, so a mask of 8 or 12 lets it through
  // and a mask of 4 does not.
  return (layerMask & (1 << c->sceneObject().layer())) != 0;
}

// A coarse filter that runs before Bullet's exact tests. It looks only at the kind of object and
// the trigger option; layers and enabled state are left to Accepts, once the collider that was hit
// is known.
bool ObjectMayHit(const btCollisionObject* object, QueryTriggers triggers) {
  if (object->getUserIndex() == bt::kKindBody) return true;  // its parts are checked one by one
  if (object->getUserIndex() != bt::kKindCollider) return false;
  const auto* c = static_cast<const Collider*>(object->getUserPointer());
  return !(c->isTrigger && triggers == QueryTriggers::Ignore);
}

// For a compound shape Bullet puts the child's index in the triangle field. For a triangle mesh
// the same field is a triangle number, so the caller uses this result for bodies only.
int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
  return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  int layerMask;
  QueryTriggers triggers;
  bool all;
  std::vector<RaycastHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!ObjectMayHit(object, triggers)) return false;
    if (!bt::IsBox(*object)) return true;
    btScalar fraction;
    btVector3 normal;
    // The box is tested here and its hit fed straight to addSingleResult, hence the const_cast.
    // The result carries no shape info, so a body's hit resolves to its first part. With `all`
    // set, m_closestHitFraction keeps its starting value of 1 and no box on the ray is lost to a
    // nearer one.
    if (bt::RayHitsBox(*object, from, to, fraction, normal) && fraction < m_closestHitFraction) {
      btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
      const_cast<RayCollector*>(this)->addSingleResult(hit, true);
    }
    return false;  // answered exactly here
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_collisionObject;
    Collider* c = PhysicsSystem::ColliderOf(object, object->getUserIndex() == bt::kKindBody ? ChildIndexOf(r) : -1);
    // A refused hit leaves the closest fraction as it was, so a collider on a masked layer does
    // not hide the ones behind it.
    if (!Accepts(c, layerMask, triggers)) return all ? btScalar(1) : m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray 40 long is a point 10 away.
    hit.point = bt::FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = glm::normalize(bt::FromBt(normal));
    hit.distance = r.m_hitFraction * (to - from).length();
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    m_collisionObject = object;
    if (all) {
      hits.push_back(hit);
      // Returning 1 keeps the whole ray open, so hits farther along are still reported.
      return btScalar(1);
    }
    // Shortening the ray to this hit lets Bullet pass over whatever lies farther, and the single
    // stored hit is replaced by each nearer one.
    m_closestHitFraction = r.m_hitFraction;
    hits.assign(1, hit);
    return r.m_hitFraction;
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  int layerMask;
  QueryTriggers triggers;
  std::vector<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != probe && ObjectMayHit(object, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet may hand over the pair in either order, so the probe is looked for and the other
    // side's object and child index are used.
    const bool zeroIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* object = zeroIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    const int index = zeroIsProbe ? i1 : i0;
    Collider* c = PhysicsSystem::ColliderOf(object, index);
    // One pair can give several contact points, and a body several parts; the search keeps each
    // collider in the list once.
    if (Accepts(c, layerMask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) {
      found.push_back(c);
    }
    return 0;
  }
};

std::vector<RaycastHit> CastRay(btDiscreteDynamicsWorld& world, const Vec3& origin, const Vec3& direction,
                                         float maxDistance, int layerMask, QueryTriggers triggers, bool all) {
  const float len = glm::length(direction);
  // The negated comparison also turns away a NaN distance, which `maxDistance <= 0` would let
  // through.
  if (len < 1e-9f || !(maxDistance > 0)) return {};
  // The direction need not be a unit vector: (0, 0, -5) with a distance of 10 ends 10 units away.
  // The cap keeps the end point finite when the distance is infinite.
  const Vec3 end = origin + direction / len * std::min(maxDistance, 1e5f);
  RayCollector ray;
  ray.from = bt::ToBt(origin);
  ray.to = bt::ToBt(end);
  ray.layerMask = layerMask;
  ray.triggers = triggers;
  ray.all = all;
  world.rayTest(ray.from, ray.to, ray);
  std::sort(ray.hits.begin(), ray.hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  // A member of a local is not moved by a plain return, so the move is spelled out to spare a
  // copy.
  return std::move(ray.hits);
}

}  // namespace

// The ray meets the poses of the last sync; after moving a transform by hand, call SyncTransforms
// first. `hit` is left untouched when nothing is struck.
bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                            int layerMask, QueryTriggers triggers) {
  auto hits = CastRay(*world_, origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                  int layerMask, QueryTriggers triggers) {
  return CastRay(*world_, origin, direction, maxDistance, layerMask, triggers, true);
}

namespace {

// The probe is never added to the world, so it and the shape need to live only for this call.
std::vector<Collider*> Overlap(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const btTransform& pose,
                               int layerMask, QueryTriggers triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector overlap;
  overlap.probe = &probe;
  overlap.layerMask = layerMask;
  overlap.triggers = triggers;
  world.contactTest(&probe, overlap);
  return std::move(overlap.found);
}

}  // namespace

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                    QueryTriggers triggers) {
  // A zero or negative radius becomes a tiny sphere, so the query acts like a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(*world_, sphere, bt::Pose(center, Quat(1, 0, 0, 0)), layerMask, triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                 int layerMask, QueryTriggers triggers) {
  // Signs are dropped and flat sides thickened: (-2, 0, 1) becomes (2, 0.0001, 1).
  btBoxShape box(bt::ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
  return Overlap(*world_, box, bt::Pose(center, orientation), layerMask, triggers);
}

}  // namespace engine
