// Small value types of the physics module: force modes, axis locks, query options and hit records.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

enum class ForceMode {
  Force,           // newtons, spread over the fixed step
  Acceleration,    // metres per second squared, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Axis locks as bit flags, with the values scene files use.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Layer 2 is the "ignore raycast" layer: the default mask leaves it out.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
constexpr int kAllLayers = ~0;

// One ray hit. The pointers are valid until the objects are destroyed at the end of a frame.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace engine
