// Collider registration with the world's physics and the shared collider queries.
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Enrols a collider with its world's physics system from attach to detach, and answers bounds
// queries from what that system last built. An active change only marks the collider for
// re-reading at the next step.
std::uint64_t detail::colliderSettingWrites = 0;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnAttached() {
  active_ = sceneObject().activeInHierarchy();
  system_ = &PhysicsSystem::Of(world());
  system_->Add(*this);
}

void Collider::OnDetaching() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void Collider::OnActiveChanged(bool active) {
  active_ = active;
  SettingsChanged();
}

void Collider::GetBounds(Vec3& min, Vec3& max) const {
  // Inverted bounds mean empty, and each early return below leaves them so.
  min = Vec3(1);
  max = Vec3(-1);
  if (!shape_ || role_ == Role::None) return;
  btVector3 lo, hi;
  if (object_) {
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
  } else {
    // A part has no collision object of its own, so its box comes from the body's pose times the
    // part's pose in the body's frame.
    RigidBody* body = owner_.get();
    if (!body || !body->Built()) return;
    const btTransform& bodyPose = body->Built()->getWorldTransform();
    shape_->getAabb(bodyPose * bt::Pose(partP_, partQ_), lo, hi);
  }
  min = bt::FromBt(lo);
  max = bt::FromBt(hi);
}

const std::string& Collision::tag() const {
  static const std::string kNone;
  return gameObject ? gameObject->tag() : kNone;
}

}  // namespace engine
