// An exact ray test against a box-shaped collision object. Bullet's general convex ray test loses centimetres on
// boxes hundreds of metres wide, which makes raycast wheels jitter on a ground slab; the ray callbacks use this
// for boxes instead.
#pragma once

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace engine::bt {

// True when the object is a plain box and the ray from `from` to `to` enters it; `fraction` along the ray and
// the world `normal` of the face it enters. A ray that starts inside the box does not hit it.
bool RayHitsBox(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& fraction,
                btVector3& normal);
bool IsBox(const btCollisionObject& object);

}  // namespace engine::bt
