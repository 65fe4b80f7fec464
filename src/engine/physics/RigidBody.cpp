// Rigid body settings, velocities and forces; the physics system owns the simulation side.
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Bullet damps by (1 - d) per second; the game's drag slows by 1 / (1 + dt * drag) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // Bullet multiplies velocity by (1 - d)^dt, so solving (1 - d)^dt = 1 / (1 + dt * drag) for d
  // gives this power. With drag 1 and dt 0.02 the factor per step is 1 / 1.02, and d comes out
  // near 0.63.
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

// Turns lock flags into a per-axis multiplier, 0 for a locked axis and 1 for a free one.
// Constraints of 10 (X and Z position, 2 + 8) give a linear factor of (0, 1, 0).
btVector3 FactorFor(int constraints, int x, int y, int z) {
  return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}

}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnAttached() {
  system_ = &PhysicsSystem::Of(world());
  system_->Add(*this);
}

void RigidBody::OnDetaching() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void RigidBody::OnActiveChanged(bool) {}

// Null before the component is attached and after it is detached, so callers must check the
// result.
btRigidBody* RigidBody::bulletBody() { return system_ ? system_->EnsureBuilt(*this) : nullptr; }

Vec3 RigidBody::velocity() const {
  return body_ ? bt::FromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

void RigidBody::SetVelocity(const Vec3& v) {
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->setLinearVelocity(bt::ToBt(v));
  // A sleeping body would ignore its new velocity, so a non-zero one wakes it. Writing zero leaves
  // a sleeper asleep.
  if (glm::dot(v, v) > 0) body_->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return body_ ? bt::FromBt(body_->getAngularVelocity()) : pendingAngular_;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
  if (!body_) {
    pendingAngular_ = w;
    return;
  }
  body_->setAngularVelocity(bt::ToBt(w));
  if (glm::dot(w, w) > 0) body_->activate(true);
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
  if (!body_) return pendingVelocity_;
  // Bullet wants the point as an offset from the centre of mass in world axes, and adds angular
  // velocity cross offset to the linear velocity. A spin of (0, 2, 0) at offset (1, 0, 0) adds (0,
  // 0, -2).
  return bt::FromBt(body_->getVelocityInLocalPoint(bt::ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Force and Acceleration add up in force_ until ApplyPendingForces hands them over, while the
// other two modes change the velocity at once, so velocity() shows them straight away. With mass
// 2, an impulse of 4 adds 2 m/s and an acceleration of 4 stores a force of 8. The floor on the
// mass keeps the division finite when mass is zero.
void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  const float m = std::max(mass, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      force_ += force * m;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / m);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

void RigidBody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(transform().rotation() * localForce, mode);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      torque_ += torque * std::max(mass, 1e-6f);
      break;
    case ForceMode::Impulse:
      // Turning an angular impulse into spin takes the inertia tensor, which lives in the Bullet
      // body; without a body this mode does nothing.
      if (body_) {
        body_->applyTorqueImpulse(bt::ToBt(torque));
        body_->activate(true);
      }
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // Before the body exists its centre is worked out from the object's pose, with the local centre
  // of mass turned into world axes.
  const Vec3 centre = body_ ? bt::FromBt(body_->getCenterOfMassPosition())
                            : transform().position() + transform().rotation() * centerOfMass;
  // The lever arm crossed with the force: (0, 10, 0) applied 1 m along X from the centre gives a
  // torque of (0, 0, 10).
  const Vec3 torque = glm::cross(worldPoint - centre, force);
  if (mode == ForceMode::Impulse && body_) {
    // applyImpulse changes both linear and angular velocity from the one offset, so this path
    // returns before the separate force and torque calls, which would count the push twice.
    body_->applyImpulse(bt::ToBt(force), bt::ToBt(worldPoint - centre));
    body_->activate(true);
    return;
  }
  AddForce(force, mode);
  AddTorque(torque, mode == ForceMode::VelocityChange ? ForceMode::Acceleration : mode);
}

// Stores the target without touching the body; a later call before the target is used replaces it.
void RigidBody::MovePosition(const Vec3& position) {
  moveP_ = position;
  hasMoveP_ = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
  moveQ_ = glm::normalize(rotation);
  hasMoveQ_ = true;
}

void RigidBody::Sleep() {
  // A body outside the simulation has no activation state worth setting, so the wish is remembered
  // and IsSleeping answers from it meanwhile.
  if (!body_ || !inWorld_) {
    sleepRequested_ = true;
    return;
  }
  if (isKinematic) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // The velocities are cleared first so that a later wake-up does not resume the old motion.
  // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so a body held awake that way
  // stops but does not sleep.
  body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  // Cancels a Sleep asked for before the body entered the simulation.
  sleepRequested_ = false;
  if (body_) body_->activate(true);
}

bool RigidBody::IsSleeping() const {
  if (!body_ || !inWorld_) return sleepRequested_;
  return body_->getActivationState() == ISLAND_SLEEPING;
}

// Needs a built body. Each group of settings is compared with the copy in applied_ and pushed when
// it differs; the copy starts with impossible values such as mass -1, so the first call pushes
// mass, damping and constraints.
bool RigidBody::ApplySettings(float stepSize) {
  const bool kinematicChanged = applied_.isKinematic != isKinematic;
  // A kinematic switch counts as a mass change because kinematic bodies get mass 0 in Bullet. A
  // body of mass 5 goes to 0 and back to 5 although the field never changed.
  const bool massChanged = applied_.mass != mass || kinematicChanged;
  if (massChanged) {
    const float m = isKinematic ? 0.0f : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body_->getCollisionShape();
    if (m > 0 && shape) shape->calculateLocalInertia(m, inertia);
    if (m > 0 && inertia.length2() == 0) inertia = btVector3(1, 1, 1) * (0.1f * m);
    body_->setMassProps(m, inertia);
    // setMassProps changes the local inertia only; this recomputes the world-space inverse that
    // torques use.
    body_->updateInertiaTensor();
    // Read after setMassProps, which itself updates the static flag; flags saved earlier would
    // write the old one back.
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (isKinematic) {
      body_->setActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION && !keepAwake) {
      // The force variant is needed because the plain setter cannot leave DISABLE_DEACTIVATION.
      // The keepAwake test stops a chassis from losing that state here.
      body_->forceActivationState(ACTIVE_TAG);
    }
    applied_.mass = mass;
  }
  if (keepAwake && !isKinematic && body_->getActivationState() != DISABLE_DEACTIVATION) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  }
  if (applied_.drag != drag || applied_.angularDrag != angularDrag) {
    body_->setDamping(DampingFor(drag, stepSize), DampingFor(angularDrag, stepSize));
    applied_.drag = drag;
    applied_.angularDrag = angularDrag;
  }
  if (applied_.useGravity != useGravity || kinematicChanged || massChanged) {
    int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(flags);
    applied_.useGravity = useGravity;
  }
  if (applied_.constraints != constraints) {
    const btVector3 linear = FactorFor(constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
    const btVector3 angular = FactorFor(constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors only stop new forces and impulses; a body frozen while moving must also lose the motion it
    // has along the frozen axes, or it would glide on (a car paused at speed).
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
    applied_.constraints = constraints;
  }
  applied_.isKinematic = isKinematic;
  return kinematicChanged;
}

// Needs a built body. The sums are not cleared here, so a second call without a reset would apply
// the same forces again.
void RigidBody::ApplyPendingForces() {
  if (glm::dot(force_, force_) > 0) body_->applyCentralForce(bt::ToBt(force_));
  if (glm::dot(torque_, torque_) > 0) body_->applyTorque(bt::ToBt(torque_));
}

ENGINE_REGISTER_TYPE(RigidBody) {
  type.Field("mass", &RigidBody::mass);
  type.Field("drag", &RigidBody::drag);
  type.Field("angularDrag", &RigidBody::angularDrag);
  type.Field("useGravity", &RigidBody::useGravity);
  type.Field("isKinematic", &RigidBody::isKinematic);
  type.Field("constraints", &RigidBody::constraints);
  type.Field("centerOfMass", &RigidBody::centerOfMass);
  type.Field("keepAwake", &RigidBody::keepAwake);
}

}  // namespace engine
