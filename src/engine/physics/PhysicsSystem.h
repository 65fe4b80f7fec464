// The physics of one world: a Bullet dynamics world that the scene's rigid bodies and colliders are mirrored
// into. Each fixed step it picks up what the game changed (poses of static and kinematic things, settings,
// colliders switched on, off or made triggers), steps Bullet, writes the poses of moving bodies back to
// their objects, and then hands the contacts of that step to the behaviours (ContactTracker).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace engine {

class Collider;
class ContactTracker;
class RigidBody;
class World;

class PhysicsSystem final : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The world's physics, added on first use.
  static PhysicsSystem& Of(World& world);

  // Bullet sub-steps per fixed step. Contacts are still reported once per fixed step.
  int substeps = 1;

  Vec3 gravity() const;
  void SetGravity(const Vec3& g);

  void OnFixedStep(World& world) override;
  // Pushes every change of the scene to Bullet now; the step does this itself, queries do not.
  void SyncTransforms();
  std::uint64_t stepCount() const { return stepCount_; }

  // --- Queries (the state of the last step plus bodies built since) ---
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e4f,
               int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = 1e4f,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                    int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // --- Joints: a ball joint holding a point of each body together. It leaves the simulation while either
  // body does and comes back with them. ---
  using JointId = int;
  JointId AddBallJoint(RigidBody& a, const Vec3& localPointA, RigidBody& b, const Vec3& localPointB,
                       bool collideConnected = false);
  void RemoveJoint(JointId id);
  btTypedConstraint* joint(JointId id) const;

  // --- Bullet actions (raycast vehicles) that act on a body, in the simulation while the body is. The caller
  // keeps ownership and removes the action before destroying it. ---
  void AddAction(btActionInterface& action, RigidBody& body);
  void RemoveAction(btActionInterface& action);

  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

  // --- Used by the physics components ---
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void MarkOwnersDirty() { ownersDirty_ = true; }
  btRigidBody* EnsureBuilt(RigidBody& body);
  // The collider a Bullet object stands for (for a body: its part with the given compound child index).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static RigidBody* BodyOf(const btCollisionObject* object);

 private:
  struct Joint {
    JointId id;
    std::unique_ptr<btTypedConstraint> constraint;
    Ref<RigidBody> a, b;
    bool collideConnected;
    bool inWorld = false;
  };
  struct Action {
    btActionInterface* action;
    Ref<RigidBody> body;
    bool inWorld = false;
  };

  void Sync();
  void SyncCollider(Collider& c);
  void SyncColliderState(Collider& c);
  void LeaveRole(Collider& c);
  void EnterRole(Collider& c, int role);
  void PlaceCollider(Collider& c, const Vec3& p, const Quat& q);
  void WakeTrigger(Collider& c);
  void LetTriggersSleep();
  void SyncBody(RigidBody& b, bool fullPass);
  void RebuildBodyShape(RigidBody& b);
  void SetBodyInWorld(RigidBody& b, bool in);
  void SyncBodyPose(RigidBody& b, bool entering);
  void SyncJointsAndActions();
  void DropJointsAndActionsOf(RigidBody& b);
  void WriteBackBodies();
  void FollowBodyTriggers();
  RigidBody* FindOwner(Collider& c) const;
  struct ChainChange {
    bool parents, poses, scales;
  };
  static ChainChange CompareChain(const Collider& c);
  bool UnsettleChanged();
  static void Unsettle(Transform& t);
  static bool Unchanged(const Collider& c, bool transformsStill);
  static void RecordChain(Collider& c);

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<Collider*> colliders_;  // in the order they were added, which keeps steps repeatable
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> triggers_;   // colliders now simulated as triggers
  std::vector<Joint> joints_;
  std::vector<Action> actions_;
  JointId nextJoint_ = 1;
  World* ownerWorld_ = nullptr;
  static constexpr std::size_t kMostChangesWalked = 64;
  // detail::colliderSettingWrites as of the last sync: while it holds, no collider setting was written.
  std::uint64_t seenSettingWrites_ = ~std::uint64_t{0};
  float stepSize_ = 0.02f;
  bool ownersDirty_ = true;
  bool triggersDirty_ = true;
  bool triggersAwake_ = false;  // some standing trigger was woken for this step (WakeTrigger)
  std::uint64_t stepCount_ = 0;
};

}  // namespace engine
