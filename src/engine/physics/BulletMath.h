// Conversions between the engine's glm types and Bullet's. Both apply rotations with the same formula, so the
// left-handed world maps straight across.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine::bt {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What Bullet's user index says a collision object stands for.
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

// Collision filter groups. Bullet's own: moving bodies, standing colliders, kinematic bodies (which we keep
// apart from the standing ones) and everything.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kAllGroups = -1;
constexpr int kMovingGroups = kDynamicGroup | kKinematicGroup;
// Triggers: a standing one pairs with moving bodies only (mask kMovingGroups), one riding on a body with nothing
// (mask 0; its overlaps are tested after the step). Queries see both.
constexpr int kTriggerGroup = 1 << 6;

}  // namespace engine::bt
