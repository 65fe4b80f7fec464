// A rigid body: makes its object (and the colliders on it and its children) move under forces, gravity and
// contacts, or, kinematic, move only where the game puts it while still pushing others. Settings are plain
// fields that take effect at the next fixed step; velocities and forces act on the simulation at once when
// the body is already simulated.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class PhysicsSystem;
class Collider;

class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1;
  float drag = 0;          // linear, per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kConstraintsNone;  // RigidbodyConstraints flags
  Vec3 centerOfMass{0, 0, 0};          // in the object's local space
  // Never falls asleep (vehicle chassis: a sleeping chassis ignores its engine).
  bool keepAwake = false;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const Vec3& w);
  // The velocity of a point of the body in world space.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose at the next step; a kinematic body sweeps there and pushes what is in the way.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Whether the body is in the simulation now (built, its object active).
  bool isSimulated() const { return inWorld_; }
  // The Bullet body, built on demand; for engine code that joins Bullet directly (vehicles, joints).
  btRigidBody* bulletBody();

 protected:
  void OnAttached() override;
  void OnDetaching() override;
  void OnActiveChanged(bool active) override;

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;
  friend class Collider;

  struct Applied {
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    int constraints = -1;
    Vec3 centerOfMass{0, 0, 0};
  };

  // Pushes changed settings to Bullet; true when the body must re-enter the world (kinematic switched).
  bool ApplySettings(float stepSize);
  void ApplyPendingForces();
  btRigidBody* Built() const { return body_.get(); }

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> compound_;  // a compound of the parts, or an empty shape; null when the
                                                 // single part's own shape is used directly
  std::vector<Collider*> parts_;                 // in compound child order
  Applied applied_;
  bool inWorld_ = false;
  bool shapeDirty_ = true;
  bool sleepRequested_ = false;
  Vec3 poseP_{0, 0, 0};  // the object's world pose as last synced
  Quat poseQ_{1, 0, 0, 0};
  bool hasMoveP_ = false, hasMoveQ_ = false;
  bool poseSettled_ = false;  // no watched transform above it changed since its pose was last synced
  Vec3 moveP_{0, 0, 0};
  Quat moveQ_{1, 0, 0, 0};
  Vec3 preVelocity_{0, 0, 0}, preAngular_{0, 0, 0};  // before the last step, for impact velocities
  Vec3 force_{0, 0, 0}, torque_{0, 0, 0};  // accumulated over the coming step
  Vec3 pendingVelocity_{0, 0, 0}, pendingAngular_{0, 0, 0};  // before the body is built
};

}  // namespace engine
