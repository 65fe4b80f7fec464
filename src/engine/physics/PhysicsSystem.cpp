// The physics step: mirroring the scene into Bullet, stepping, writing poses back, joints and actions.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using Role = Collider::Role;

// Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so
// all of them are owned here and must outlive it.
PhysicsSystem::PhysicsSystem()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static things are re-bounded when the game moves them; only moving bodies need it every step.
  world_->setForceUpdateAllAabbs(false);
}

// Constraints and actions come out first, as they refer to bodies. Colliders and bodies belong to
// their scene objects and may outlive the system, so their links back to it are cleared.
PhysicsSystem::~PhysicsSystem() {
  for (Joint& j : joints_) {
    if (j.inWorld) world_->removeConstraint(j.constraint.get());
  }
  for (Action& a : actions_) {
    if (a.inWorld) world_->removeAction(a.action);
  }
  for (Collider* c : colliders_) {
    LeaveRole(*c);
    c->system_ = nullptr;
  }
  for (RigidBody* b : bodies_) {
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    b->system_ = nullptr;
  }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  auto* s = world.AddSystem(std::make_unique<PhysicsSystem>());
  // Set at once, so that a Sync before the first fixed step can already ask the world for its
  // changed transforms.
  s->ownerWorld_ = &world;
  return *s;
}

Vec3 PhysicsSystem::gravity() const { return bt::FromBt(world_->getGravity()); }

void PhysicsSystem::SetGravity(const Vec3& g) {
  world_->setGravity(bt::ToBt(g));
  // Bullet's own setGravity passes over sleeping bodies and cannot reach those out of the world,
  // so each built body is told here. SyncBody later sets it again by useGravity and isKinematic.
  for (RigidBody* b : bodies_) {
    if (b->body_ && !(b->body_->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b->body_->setGravity(bt::ToBt(g));
  }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::OnFixedStep(World& world) {
  ownerWorld_ = &world;
  // A count of zero or less still gives one step. With a fixed step of 0.02 and 4 sub-steps,
  // stepSize_ is 0.005. It must be set before Sync, which hands it to ApplySettings.
  const int n = std::max(substeps, 1);
  stepSize_ = world.time().fixedDeltaTime / static_cast<float>(n);
  Sync();
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    // Taken after Sync and before the first sub-step, so these are the velocities from before this
    // step's contacts changed them.
    b->preVelocity_ = bt::FromBt(b->body_->getLinearVelocity());
    b->preAngular_ = bt::FromBt(b->body_->getAngularVelocity());
  }
  for (int i = 0; i < n; ++i) {
    for (RigidBody* b : bodies_) {
      // Bullet clears a body's forces at the end of stepSimulation, so they are given again for
      // each sub-step. The pending sums are zeroed only after the last one, which makes a force
      // act over the whole fixed step.
      if (b->inWorld_ && !b->isKinematic) b->ApplyPendingForces();
    }
    // A zero sub-step limit makes Bullet take exactly this step, with no accumulator of its own.
    world_->stepSimulation(stepSize_, 0, stepSize_);
  }
  for (RigidBody* b : bodies_) {
    b->force_ = Vec3(0);
    b->torque_ = Vec3(0);
  }
  // The order matters from here. Triggers riding on bodies are placed from the transforms just
  // written back, Collect needs them in place, and standing triggers may go back to sleep only
  // once their pairs have been read. Dispatch comes after all of it.
  WriteBackBodies();
  FollowBodyTriggers();
  ++stepCount_;
  contacts_->Collect(*world_, triggers_, world);
  LetTriggersSleep();
  contacts_->Dispatch();
}

void PhysicsSystem::SyncTransforms() { Sync(); }

// Runs a full Sync rather than building this one body, so its colliders and shape are in place
// too. The Bullet body is created by SyncBody, which visits registered bodies.
btRigidBody* PhysicsSystem::EnsureBuilt(RigidBody& body) {
  Sync();
  return body.body_.get();
}

void PhysicsSystem::Sync() {
  // Taken and cleared before the work. It is raised when a body is added or removed, since any
  // collider may then have another owner.
  const bool recheckOwners = ownersDirty_;
  ownersDirty_ = false;
  // Settled colliders and bodies are the most of a level; only those under a watched transform that changed
  // are read again.
  const bool fullPass = recheckOwners || !ownerWorld_ || !UnsettleChanged();
  const bool settingsStill = detail::colliderSettingWrites == seenSettingWrites_;
  for (Collider* c : colliders_) {
    // A length of 0 means no recorded chain: Unchanged then answers false and CompareChain reports
    // new parents, which makes FindOwner run again.
    if (recheckOwners) c->chainLength_ = 0;
    // The write counter is shared by all colliders. One setting written anywhere ends this
    // shortcut for the pass, and settled colliders then go through the cheap key comparison in
    // Unchanged.
    if (!fullPass && settingsStill && c->settled_) continue;
    if (!Unchanged(*c, !fullPass)) SyncCollider(*c);
  }
  seenSettingWrites_ = detail::colliderSettingWrites;
  // Bodies follow colliders because syncing a collider can mark its body's shape for rebuilding
  // and take the body out of the world. Joints and actions follow bodies because they depend on
  // which ones are in it.
  for (RigidBody* b : bodies_) SyncBody(*b, fullPass);
  SyncJointsAndActions();
  if (triggersDirty_) {
    triggers_.clear();
    for (Collider* c : colliders_) {
      if (c->role_ == Role::Trigger) triggers_.push_back(c);
    }
    triggersDirty_ = false;
  }
}

// ---------------------------------------------------------------- colliders

PhysicsSystem::ChainChange PhysicsSystem::CompareChain(const Collider& c) {
  // Starts from the recorded transforms, so the common case touches nothing but the collider and them.
  if (c.chainLength_ == 0) return {false, false, false};
  // True means "still the same". A collider that was moved but neither scaled nor reparented gives
  // {true, false, true}: its chain is recorded anew, while its scale and owner are kept.
  ChainChange change{true, true, true};
  for (int i = 0; i < c.chainLength_; ++i) {
    const Collider::Link& link = c.chain_[i];
    const Transform* t = link.t;
    // The last link is expected to have no parent, so a former root that was put under another
    // object is noticed as well.
    const Transform* parent = i + 1 < c.chainLength_ ? c.chain_[i + 1].t : nullptr;
    if (t->parent() != parent) return {false, false, false};
    if (link.p != t->localPosition() || link.q != t->localRotation()) change.poses = false;
    if (link.s != t->localScale()) change.scales = false;
  }
  return change;
}

// Returns false when too much changed to walk, which makes Sync do a full pass instead.
bool PhysicsSystem::UnsettleChanged() {
  const std::vector<Transform*> changed = ownerWorld_->TakeWatchedChanges();
  // A level moved as a whole is cheaper compared once than walked object by object.
  if (changed.size() > kMostChangesWalked) return false;
  for (Transform* t : changed) Unsettle(*t);
  return true;
}

void PhysicsSystem::Unsettle(Transform& t) {
  // Everything under a changed transform has it in its chain.
  for (const auto& component : t.sceneObject().components()) {
    if (auto* c = dynamic_cast<Collider*>(component.get())) {
      c->settled_ = false;
    } else if (auto* b = dynamic_cast<RigidBody*>(component.get())) {
      b->poseSettled_ = false;
    }
  }
  // An object whose ancestor changed too is visited more than once, which just clears the same
  // flags again.
  for (Transform* child : t.children()) Unsettle(*child);
}

bool PhysicsSystem::Unchanged(const Collider& c, bool transformsStill) {
  // The common case of a standing collider nobody touched, decided without any world-space arithmetic.
  if (c.dirty_ || c.chainLength_ == 0) return false;
  // A collider that is switched off is up to date once it has left its role.
  if (!(c.enabled && c.active_)) return c.role_ == Role::None;
  // Parts go on to SyncCollider, as does an enabled collider without a role, such as a non-convex
  // mesh under a body.
  if (c.role_ != Role::Static && c.role_ != Role::Trigger) return false;
  if (c.isTrigger != (c.role_ == Role::Trigger)) return false;
  // With no watched change above it, the recorded links need no comparison; the shape settings
  // alone decide.
  if (transformsStill && c.settled_) return c.shapeKey() == c.builtKey_;
  for (int i = 0; i < c.chainLength_; ++i) {
    const Collider::Link& link = c.chain_[i];
    const Transform* t = link.t;
    if (t->parent() != (i + 1 < c.chainLength_ ? c.chain_[i + 1].t : nullptr)) return false;
    if (link.p != t->localPosition() || link.q != t->localRotation() || link.s != t->localScale()) return false;
  }
  return c.shapeKey() == c.builtKey_;
}

void PhysicsSystem::RecordChain(Collider& c) {
  int n = 0;
  for (Transform* t = &c.transform(); t; t = t->parent(), ++n) {
    // Reached only when there are more than kChainLinks links; a hierarchy of exactly that many
    // still fits. A partial chain would miss changes near the root, so none is kept.
    if (n == Collider::kChainLinks) {
      c.chainLength_ = 0;
      return;
    }
    c.chain_[n] = {t, t->localPosition(), t->localScale(), t->localRotation()};
  }
  c.chainLength_ = n;
}

RigidBody* PhysicsSystem::FindOwner(Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    // The nearest registered body wins, starting with the collider's own object. One that has left
    // the system is passed over and the search goes on to its parents.
    if (auto* body = t->sceneObject().GetComponent<RigidBody>(); body && body->system_) return body;
  }
  return nullptr;
}

void PhysicsSystem::SyncCollider(Collider& c) {
  SyncColliderState(c);
  // A trigger riding on a body is placed after every step, so it is never settled.
  c.settled_ = c.chainLength_ > 0 && (c.role_ == Role::Static || c.role_ == Role::Part ||
                                      (c.role_ == Role::Trigger && !c.owner_));
  if (!c.settled_) return;
  // A settled collider is skipped until one of these transforms reports a change, so every link
  // has to be watched, up to the root.
  for (int i = 0; i < c.chainLength_; ++i) c.chain_[i].t->Watch();
}

void PhysicsSystem::SyncColliderState(Collider& c) {
  const ChainChange chain = CompareChain(c);
  if (!chain.parents || !chain.poses || !chain.scales) RecordChain(c);
  // The world scale depends on parents and local scales only, so a collider that just moves skips
  // this calculation.
  if (!chain.parents || !chain.scales) c.scale_ = c.transform().lossyScale();
  if (!chain.parents) {
    RigidBody* owner = FindOwner(c);
    // owner_ can already be null while the role is still Part; comparing owners alone would then
    // see no difference and leave the stale role in place.
    if (owner != c.owner_.get() || (!owner && c.role_ == Role::Part)) {
      // Must come before owner_ changes, since leaving the Part role takes the collider out of the
      // old owner's list.
      LeaveRole(c);
      c.owner_ = owner;
      c.listenersStamp_ = ~std::uint64_t{0};  // the body's object may hear it now
    }
  }
  RigidBody* owner = c.owner_.get();
  // Being a trigger comes before having a body. A solid collider without a body is static; under a
  // body it becomes a part if it can be dynamic. A non-convex mesh under a body therefore gets no
  // role and does not collide.
  Role want = Role::None;
  if (c.enabled && c.active_) {
    if (c.isTrigger) {
      want = Role::Trigger;
    } else if (!owner) {
      want = Role::Static;
    } else if (c.canBeDynamic()) {
      want = Role::Part;
    }
  }
  const Vec3 scale = c.scale_;
  const Collider::ShapeKey key = c.shapeKey();
  const bool moving = want == Role::Part;
  // Whether the shape is for a moving body counts only while a role is wanted, so switching a
  // collider off does not by itself call for a new shape.
  const bool shapeChanged = !c.shape_ || key != c.builtKey_ || scale != c.builtScale_ ||
                            (want != Role::None && moving != c.builtMoving_);
  if (want != c.role_ || shapeChanged || c.dirty_) {
    c.dirty_ = false;
    if (want == c.role_ && !shapeChanged) {
      if (want == Role::Part && owner) owner->shapeDirty_ = true;  // re-read its pose in the body
    } else {
      // The Bullet object must go before shape_ is replaced below, because it points at the old
      // shape.
      LeaveRole(c);
      // The old shape stays with a collider that is switched off, and is used again if its key,
      // scale and movement still match when it returns.
      if (want == Role::None) return;
      if (shapeChanged) {
        c.shape_ = c.BuildShape(scale, moving);
        c.builtMoving_ = moving;
        c.builtKey_ = key;
        c.builtScale_ = scale;
      }
      EnterRole(c, static_cast<int>(want));
      return;
    }
  }
  if ((c.role_ == Role::Static || c.role_ == Role::Trigger) && !(chain.parents && chain.poses)) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    // The offset is scaled first and then turned: an offset of (0, 1, 0) with scale 2 on an
    // unrotated object at (5, 0, 0) puts the shape at (5, 2, 0).
    const Vec3 p = t.position() + q * (c.shapeOffset() * scale);
    if (p != c.poseP_ || q != c.poseQ_) PlaceCollider(c, p, q);
  }
}

void PhysicsSystem::LeaveRole(Collider& c) {
  switch (c.role_) {
    case Role::Static:
    case Role::Trigger:
      // Out of the world first, then destroyed, as the world holds only a plain pointer.
      world_->removeCollisionObject(c.object_.get());
      c.object_.reset();
      // triggers_ still names this collider until the end of the next Sync, or until Remove erases
      // it.
      triggersDirty_ = triggersDirty_ || c.role_ == Role::Trigger;
      break;
    case Role::Part:
      if (RigidBody* owner = c.owner_.get()) {
        std::erase(owner->parts_, &c);
        // The body may be using this shape right now: take it out until its shape is rebuilt.
        SetBodyInWorld(*owner, false);
        owner->shapeDirty_ = true;
      }
      break;
    case Role::None:
      break;
  }
  c.role_ = Role::None;
  c.partIndex_ = -1;
}

void PhysicsSystem::EnterRole(Collider& c, int roleValue) {
  const Role role = static_cast<Role>(roleValue);
  c.role_ = role;
  if (role == Role::Part) {
    RigidBody* owner = c.owner_.get();
    SetBodyInWorld(*owner, false);
    owner->shapeDirty_ = true;
    return;
  }
  std::unique_ptr<btCollisionObject> object;
  if (role == Role::Static) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_.get());
    info.m_friction = c.friction;
    info.m_restitution = c.bounciness;
    object = std::make_unique<btRigidBody>(info);
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    // A trigger that rides on a body counts as moving, so the overlap test can pass over pairs of still things
    // by their flags alone.
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                              (c.owner_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
  }
  object->setUserPointer(&c);
  object->setUserIndex(bt::kKindCollider);
  const Transform& t = c.transform();
  const Quat q = t.rotation();
  const Vec3 p = t.position() + q * (c.shapeOffset() * c.builtScale_);
  object->setWorldTransform(bt::Pose(p, q));
  c.poseP_ = p;
  c.poseQ_ = q;
  if (role == Role::Static) {
    world_->addRigidBody(static_cast<btRigidBody*>(object.get()));
  } else {
    // A trigger standing in the world is paired by Bullet with the moving bodies that reach it, and its overlaps
    // are read from those pairs' contact points; one riding on a body, or probing for layers, is tested by hand
    // after the step.
    const int mask = c.owner_ || c.probesLayers() ? 0 : bt::kMovingGroups;
    world_->addCollisionObject(object.get(), bt::kTriggerGroup, mask);
    object->setActivationState(ISLAND_SLEEPING);  // bounded by hand when it moves
    triggersDirty_ = true;
  }
  c.object_ = std::move(object);
  if (role == Role::Trigger) WakeTrigger(c);
}

void PhysicsSystem::WakeTrigger(Collider& c) {
  // Bullet skips pairs of two sleeping things; awake for one step, a trigger that appeared or moved meets the
  // sleeping bodies it now overlaps.
  if (c.owner_ || !c.object_) return;
  c.object_->setActivationState(ACTIVE_TAG);
  triggersAwake_ = true;
}

// Called after the contacts are collected, so a woken trigger stays awake for exactly the step
// that needed it. The flag spares walking the list when none was woken.
void PhysicsSystem::LetTriggersSleep() {
  if (!triggersAwake_) return;
  for (Collider* c : triggers_) {
    if (c->object_ && !c->owner_) c->object_->setActivationState(ISLAND_SLEEPING);
  }
  triggersAwake_ = false;
}

void PhysicsSystem::PlaceCollider(Collider& c, const Vec3& p, const Quat& q) {
  c.object_->setWorldTransform(bt::Pose(p, q));
  // Without this the broadphase would go on looking for the object at its old place.
  world_->updateSingleAabb(c.object_.get());
  c.poseP_ = p;
  c.poseQ_ = q;
  if (c.role_ == Role::Trigger) WakeTrigger(c);
}

// Works from the object's transform, so WriteBackBodies must have run first; otherwise the trigger
// would trail its body by a step.
void PhysicsSystem::FollowBodyTriggers() {
  for (Collider* c : triggers_) {
    if (!c->owner_) continue;
    const Transform& t = c->transform();
    const Quat q = t.rotation();
    const Vec3 p = t.position() + q * (c->shapeOffset() * c->builtScale_);
    if (p != c->poseP_ || q != c->poseQ_) PlaceCollider(*c, p, q);
  }
}

// ---------------------------------------------------------------- bodies

void PhysicsSystem::SyncBody(RigidBody& b, bool fullPass) {
  if (!b.body_) {
    // Bullet wants a shape and a mass from the start, so an empty shape and a mass of 1 stand in
    // until the rebuild and ApplySettings further down. Velocities set before the body existed are
    // handed over here.
    b.compound_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(bt::kKindBody);
    b.body_->setLinearVelocity(bt::ToBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(bt::ToBt(b.pendingAngular_));
    b.applied_ = {};
    b.shapeDirty_ = true;
  }
  // An inactive body keeps its Bullet body and its dirty flag; the shape is rebuilt once the
  // object is active again.
  if (!b.sceneObject().activeInHierarchy()) {
    SetBodyInWorld(b, false);
    return;
  }
  if (b.shapeDirty_) RebuildBodyShape(b);
  // A true result takes the body out, so it is added again below, with collision groups that fit
  // its current settings.
  if (b.ApplySettings(stepSize_)) SetBodyInWorld(b, false);
  b.body_->setGravity(b.useGravity && !b.isKinematic ? world_->getGravity() : btVector3(0, 0, 0));
  // Read after the rebuild and the settings, as either may just have taken the body out.
  const bool entering = !b.inWorld_;
  // The body's object and its parents are watched, and the step writes its pose back unnoticed: while none of
  // them changed, the pose Bullet has is the object's.
  if (entering || fullPass || !b.poseSettled_ || b.hasMoveP_ || b.hasMoveQ_) {
    // Placed before it is added, so the broadphase starts with the right bounds.
    SyncBodyPose(b, entering);
    for (Transform* t = &b.transform(); t; t = t->parent()) t->Watch();
    b.poseSettled_ = true;
  }
  if (entering) {
    SetBodyInWorld(b, true);
    if (b.sleepRequested_ && !b.isKinematic) b.body_->setActivationState(ISLAND_SLEEPING);
    b.sleepRequested_ = false;
  }
}

void PhysicsSystem::RebuildBodyShape(RigidBody& b) {
  SetBodyInWorld(b, false);
  b.parts_.clear();
  // Parts come in the order the colliders were registered, which also decides the part whose
  // friction and bounciness the body takes.
  for (Collider* c : colliders_) {
    if (c->role_ == Role::Part && c->owner_.get() == &b) b.parts_.push_back(c);
  }
  const Transform& bodyT = b.transform();
  const Vec3 bodyP = bodyT.position();
  const Quat invQ = glm::inverse(bodyT.rotation());
  for (Collider* c : b.parts_) {
    const Transform& t = c->transform();
    const Quat q = t.rotation();
    const Vec3 p = t.position() + q * (c->shapeOffset() * c->builtScale_);
    // Bullet's body origin is the centre of mass. For an unrotated body at (1, 0, 0) with
    // centerOfMass (0, 0.5, 0), a part at (1, 2, 0) lands at (0, 1.5, 0).
    c->partP_ = invQ * (p - bodyP) - b.centerOfMass;
    c->partQ_ = glm::normalize(invQ * q);
  }
  btCollisionShape* shape = nullptr;
  // A lone part sitting on the centre of mass without a turn is used directly, which saves the
  // compound. The absolute value of w is taken because q and -q are the same rotation.
  const bool single = b.parts_.size() == 1 && glm::length(b.parts_[0]->partP_) < 1e-6f &&
                      std::abs(std::abs(b.parts_[0]->partQ_.w) - 1.0f) < 1e-7f;
  if (single) {
    b.compound_.reset();
    shape = b.parts_[0]->shape_.get();
    b.parts_[0]->partIndex_ = 0;
  } else if (b.parts_.empty()) {
    b.compound_ = std::make_unique<btEmptyShape>();
    shape = b.compound_.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts_.size()));
    for (std::size_t i = 0; i < b.parts_.size(); ++i) {
      Collider* c = b.parts_[i];
      // Children go in by the order of parts_, so the child index Bullet reports for a hit is also
      // the index into parts_ that ColliderOf uses.
      compound->addChildShape(bt::Pose(c->partP_, c->partQ_), c->shape_.get());
      c->partIndex_ = static_cast<int>(i);
    }
    shape = compound.get();
    b.compound_ = std::move(compound);
  }
  b.body_->setCollisionShape(shape);
  if (!b.parts_.empty()) {
    // A Bullet body has a single friction and restitution, so the first part speaks for all of
    // them.
    b.body_->setFriction(b.parts_[0]->friction);
    b.body_->setRestitution(b.parts_[0]->bounciness);
  }
  b.applied_.mass = -1;  // inertia follows the new shape
  b.shapeDirty_ = false;
}

void PhysicsSystem::SetBodyInWorld(RigidBody& b, bool in) {
  if (in == b.inWorld_ || !b.body_) return;
  if (in) {
    // Kinematic bodies get a group of their own (Bullet files them with the static ones), so that standing
    // triggers can pair with them without pairing with every standing collider.
    if (b.isKinematic) {
      // The XOR takes the static and kinematic bits out of the full mask, so a kinematic body
      // meets neither standing colliders nor other kinematic bodies.
      world_->addRigidBody(b.body_.get(), bt::kKinematicGroup, bt::kAllGroups ^ (bt::kStaticGroup | bt::kKinematicGroup));
    } else {
      world_->addRigidBody(b.body_.get());
    }
  } else {
    // Constraints and actions must not stay in the world without their body. They keep their
    // entries, and SyncJointsAndActions puts them back once the body returns.
    DropJointsAndActionsOf(b);
    world_->removeRigidBody(b.body_.get());
  }
  b.inWorld_ = in;
}

void PhysicsSystem::SyncBodyPose(RigidBody& b, bool entering) {
  Transform& t = b.transform();
  if (b.hasMoveP_ || b.hasMoveQ_) {
    // A requested move goes through the transform, so the scene and Bullet agree. If only one half
    // was asked for, the other keeps its current value.
    t.SetPositionAndRotation(b.hasMoveP_ ? b.moveP_ : t.position(), b.hasMoveQ_ ? b.moveQ_ : t.rotation());
    b.hasMoveP_ = b.hasMoveQ_ = false;
  }
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  // Exact comparison is enough, because WriteBackBodies stores the values as read back from the
  // transform. Bullet's own motion therefore never looks like a move made by the game.
  if (!entering && p == b.poseP_ && q == b.poseQ_) return;
  const btTransform pose = bt::Pose(p + q * b.centerOfMass, q);
  b.body_->setWorldTransform(pose);
  // A kinematic body keeps its previous pose as the start of the sweep, so Bullet gives it a velocity.
  if (entering || !b.isKinematic) b.body_->setInterpolationWorldTransform(pose);
  // A body moved by the game may have been asleep; awake, it can fall or react at its new place.
  if (!b.isKinematic && !entering) b.body_->activate(true);
  if (b.inWorld_) world_->updateSingleAabb(b.body_.get());
  b.poseP_ = p;
  b.poseQ_ = q;
}

void PhysicsSystem::WriteBackBodies() {
  for (RigidBody* b : bodies_) {
    // A sleeping body has not moved, and a kinematic one takes its pose from the transform, so
    // neither is written back.
    if (!b->inWorld_ || b->isKinematic || !b->body_->isActive()) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    const Quat q = bt::FromBt(pose.getRotation());
    Transform& t = b->transform();
    // Undoes the shift made in SyncBodyPose: Bullet's origin is the centre of mass, and the turned
    // offset leads back to the object's own origin.
    t.SetPositionAndRotationUnnoticed(bt::FromBt(pose.getOrigin()) - q * b->centerOfMass, q);
    // Read back rather than copied from Bullet, since passing through the parent's space can round
    // the values and the next sync compares them exactly.
    b->poseP_ = t.position();
    b->poseQ_ = t.rotation();
  }
}

// ---------------------------------------------------------------- joints and actions

PhysicsSystem::JointId PhysicsSystem::AddBallJoint(RigidBody& a, const Vec3& localPointA, RigidBody& b,
                                                   const Vec3& localPointB, bool collideConnected) {
  // The constraint takes references to both Bullet bodies, so both have to be built before it.
  btRigidBody* ba = EnsureBuilt(a);
  btRigidBody* bb = EnsureBuilt(b);
  // Bullet's pivots are relative to the centres of mass.
  auto constraint = std::make_unique<btPoint2PointConstraint>(*ba, *bb, bt::ToBt(localPointA - a.centerOfMass),
                                                              bt::ToBt(localPointB - b.centerOfMass));
  Joint joint{nextJoint_++, std::move(constraint), &a, &b, collideConnected};
  joints_.push_back(std::move(joint));
  // Adds the constraint to the world only if both bodies are in it; otherwise the joint waits in
  // the list for a later sync.
  SyncJointsAndActions();
  return joints_.back().id;
}

void PhysicsSystem::RemoveJoint(JointId id) {
  auto it = std::find_if(joints_.begin(), joints_.end(), [&](const Joint& j) { return j.id == id; });
  if (it == joints_.end()) return;
  // The world must let go of the constraint before erasing the entry destroys it.
  if (it->inWorld) world_->removeConstraint(it->constraint.get());
  joints_.erase(it);
}

// Null for an unknown id. The pointer stays owned by the system and ends with the joint, which
// also goes when either body is removed.
btTypedConstraint* PhysicsSystem::joint(JointId id) const {
  for (const Joint& j : joints_) {
    if (j.id == id) return j.constraint.get();
  }
  return nullptr;
}

// The system keeps only a pointer to the action, so the caller must keep it alive until
// RemoveAction. The entry stays in the list even after its body has left.
void PhysicsSystem::AddAction(btActionInterface& action, RigidBody& body) {
  actions_.push_back({&action, &body});
  SyncJointsAndActions();
}

void PhysicsSystem::RemoveAction(btActionInterface& action) {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.action == &action; });
  if (it == actions_.end()) return;
  if (it->inWorld) world_->removeAction(it->action);
  actions_.erase(it);
}

void PhysicsSystem::SyncJointsAndActions() {
  for (Joint& j : joints_) {
    const bool want = j.a && j.b && j.a->inWorld_ && j.b->inWorld_;
    if (want == j.inWorld) continue;
    if (want) {
      // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
      // negation.
      world_->addConstraint(j.constraint.get(), !j.collideConnected);
    } else {
      world_->removeConstraint(j.constraint.get());
    }
    j.inWorld = want;
  }
  for (Action& a : actions_) {
    const bool want = a.body && a.body->inWorld_;
    if (want == a.inWorld) continue;
    if (want) {
      world_->addAction(a.action);
    } else {
      world_->removeAction(a.action);
    }
    a.inWorld = want;
  }
}

// Clears the inWorld marks but keeps the entries, so a joint survives its body being taken out for
// a shape rebuild.
void PhysicsSystem::DropJointsAndActionsOf(RigidBody& b) {
  for (Joint& j : joints_) {
    if (j.inWorld && (j.a.get() == &b || j.b.get() == &b)) {
      world_->removeConstraint(j.constraint.get());
      j.inWorld = false;
    }
  }
  for (Action& a : actions_) {
    if (a.inWorld && a.body.get() == &b) {
      world_->removeAction(a.action);
      a.inWorld = false;
    }
  }
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Add(Collider& collider) { colliders_.push_back(&collider); }

void PhysicsSystem::Remove(Collider& collider) {
  // Comes first because it still needs owner_ to take a part out of its body.
  LeaveRole(collider);
  std::erase(colliders_, &collider);
  // Erased at once instead of waiting for the next rebuild of the list, which would leave a
  // pointer to a collider that may be gone.
  std::erase(triggers_, &collider);
  collider.owner_.reset();
}

void PhysicsSystem::Add(RigidBody& body) {
  bodies_.push_back(&body);
  // Colliders that are already registered may sit under the new body, so the next Sync looks up
  // every owner again.
  ownersDirty_ = true;
}

void PhysicsSystem::Remove(RigidBody& body) {
  SetBodyInWorld(body, false);
  // Joints still naming the body would point at a Bullet body about to go.
  std::erase_if(joints_, [&](const Joint& j) { return j.a.get() == &body || j.b.get() == &body; });
  for (Collider* c : body.parts_) {
    // The role is cleared directly, because LeaveRole would erase from parts_ while this loop
    // walks it. The next Sync then gives the collider a new owner or makes it static.
    if (c->owner_.get() == &body) c->role_ = Role::None;
  }
  body.system_ = nullptr;  // FindOwner skips it from now on
  std::erase(bodies_, &body);
  ownersDirty_ = true;
}

Collider* PhysicsSystem::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == bt::kKindCollider) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != bt::kKindBody) return nullptr;
  auto* body = static_cast<RigidBody*>(object->getUserPointer());
  if (body->parts_.empty()) return nullptr;
  // Without a compound there is one part and the child index means nothing, so the first part is
  // returned. An index of -1 or out of range ends there as well.
  if (body->compound_ && childIndex >= 0 && childIndex < static_cast<int>(body->parts_.size())) {
    return body->parts_[childIndex];
  }
  return body->parts_.front();
}

RigidBody* PhysicsSystem::BodyOf(const btCollisionObject* object) {
  if (!object) return nullptr;
  if (object->getUserIndex() == bt::kKindBody) return static_cast<RigidBody*>(object->getUserPointer());
  // A trigger riding on a body answers with that body; a collider standing in the world has no
  // owner and gives null.
  if (object->getUserIndex() == bt::kKindCollider) return static_cast<Collider*>(object->getUserPointer())->owner_.get();
  return nullptr;
}

}  // namespace engine
