#include "engine/platform/DeviceTilt.h"

namespace engine {

Vec3 TiltFromDeviceMotion(Vec3 a, int screenAngle) {
  constexpr float kGravity = 9.80665f;
  // Turn the device's x and y into the screen's: with the screen turned counterclockwise by the angle, the
  // device's top points to the screen's left and its right edge to the screen's top.
  float sx = a.x, sy = a.y;
  switch (((screenAngle % 360) + 360) % 360) {
    case 90: sx = -a.y; sy = a.x; break;
    case 180: sx = -a.x; sy = -a.y; break;
    case 270: sx = a.y; sy = -a.x; break;
    default: break;
  }
  return Vec3{sx, sy, a.z} * (-1.0f / kGravity);
}

}  // namespace engine
