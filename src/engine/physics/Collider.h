// The base of every collider: a shape on a scene object that either belongs to the rigid body on its object or
// nearest parent (as one part of that body's compound shape) or, without a body, stands still in the world.
// A trigger detects overlaps but pushes nothing. `enabled` and `isTrigger` may change at any time; the physics
// system picks up every change at the next fixed step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderSetting.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
 public:
  // How the physics system simulates the collider right now.
  enum class Role { None, Static, Trigger, Part };
  Collider();
  ~Collider() override;

  ColliderSetting<bool> enabled = true;
  ColliderSetting<bool> isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0.0f;
  // For a trigger: the layers (a bit each) whose solid colliders it sees. Left at every layer it is an ordinary
  // trigger. Narrowed, it is a probe for scenery: it meets the solid colliders of those layers, standing ones
  // included, and nothing else, and no other trigger or body meets it. A camera can carry one without opening
  // the gates and counting the check-ins its volume passes through.
  int detectLayers = ~0;
  bool probesLayers() const { return isTrigger && detectLayers != ~0; }

  // The body this collider is a part of (its own object's or the nearest parent's), as of the last step.
  RigidBody* attachedRigidbody() const { return owner_.get(); }
  // Axis-aligned world bounds of the built shape; empty (min > max) when the collider is not simulated.
  void GetBounds(Vec3& min, Vec3& max) const;

  // The shape's parameters in a fixed-size form, so the system can notice a change without knowing the type.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  // Builds the shape at `scale` (the object's lossy scale), centred on the collider's own origin. `moving` is
  // false for colliders that stand still in the world (static and trigger), which may use a sturdier shape.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const = 0;
  // Where the shape's origin sits in the object's local space (a box's `center`, for example).
  virtual Vec3 shapeOffset() const { return {0, 0, 0}; }
  // A triangle mesh cannot move with a dynamic body.
  virtual bool canBeDynamic() const { return true; }

 protected:
  // For settings changed through a member function (a mesh's vertices): the next step re-reads the collider.
  void SettingsChanged() {
    dirty_ = true;
    settled_ = false;
  }
  void OnAttached() override;
  void OnDetaching() override;
  void OnActiveChanged(bool active) override;

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;

  // Read by every step for every collider, so kept together at the front.
  Role role_ = Role::None;
  bool dirty_ = true;
  bool active_ = true;     // the object's activeInHierarchy, kept by OnActiveChanged
  // Static, a trigger of no body or a part of one, with its chain recorded and watched: re-read only after a
  // watched transform changed or a collider setting was written.
  bool settled_ = false;
  int chainLength_ = 0;    // 0: not recorded
  PhysicsSystem* system_ = nullptr;
  Ref<RigidBody> owner_;
  // Whether the collider's object and its body's object have behaviours to call, as of the world's count of
  // behaviour changes `listenersStamp_`: re-read only after some behaviour was attached or destroyed.
  std::uint64_t listenersStamp_ = ~std::uint64_t{0};
  bool ownHeard_ = false;
  bool bodyHeard_ = false;
  Vec3 scale_{1, 1, 1};  // lossy scale as of the last step
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static body or trigger; null for parts of a body
  ShapeKey builtKey_{};
  Vec3 builtScale_{0, 0, 0};
  bool builtMoving_ = false;
  Vec3 poseP_{0, 0, 0};      // the world pose last given to Bullet, for static colliders and triggers
  Quat poseQ_{1, 0, 0, 0};
  Vec3 partP_{0, 0, 0};      // pose in the owner body's frame, for parts and for triggers of a body
  Quat partQ_{1, 0, 0, 0};
  int partIndex_ = -1;       // child index in the owner's compound shape
  // The object and its parents with their local poses as of the last step: when none of them changed, neither
  // did the collider's owner, world pose or scale, and the step skips the world-space arithmetic.
  struct Link {
    Transform* t;
    Vec3 p, s;
    Quat q;
  };
  static constexpr int kChainLinks = 8;  // deeper hierarchies are simply re-read every step
  std::array<Link, kChainLinks> chain_{};
};

}  // namespace engine
