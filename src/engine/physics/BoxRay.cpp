// Slab test of a ray against a box in the box's own frame.
#include "engine/physics/BoxRay.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine::bt {

bool IsBox(const btCollisionObject& object) {
  return object.getCollisionShape() && object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// The shape is cast without a check, so call this only when IsBox holds. The fraction and normal
// are written only on a hit.
bool RayHitsBox(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& fraction,
                btVector3& normal) {
  const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
  const btTransform& pose = object.getWorldTransform();
  const btTransform inverse = pose.inverse();
  const btVector3 a = inverse * from;
  // Left unnormalised, so slab distances come out as fractions of the ray: from x = -5 to 5
  // against a half extent of 1, it enters at 0.4 and leaves at 0.6.
  const btVector3 d = inverse * to - a;
  const btVector3 half = box->getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab can't be divided by d[i]; it misses if it starts outside the
    // slab, otherwise the other axes decide.
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i];
    btScalar t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;  // entering through the negative face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    // The latest entry among the axes is the real one, and its face gives the normal.
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

}  // namespace engine::bt
