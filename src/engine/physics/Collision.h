// What a collision callback receives: the other side of the contact and where and how hard it touched.
// The pointers are valid for the callback; keep a Ref if you need the other side later.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points from the other collider towards the receiver
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;     // the other collider
  SceneObject* gameObject = nullptr;  // the other collider's object
  RigidBody* rigidbody = nullptr;   // the rigid body the other collider belongs to, if any
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0, 0, 0};   // the receiver's velocity minus the other's, at the first contact
  Vec3 impulse{0, 0, 0};            // total impulse the solver applied to the receiver this step

  const std::string& tag() const;
};

}  // namespace engine
