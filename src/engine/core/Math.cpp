// Rotation conventions and the small scalar helpers game code leans on.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Converts between Euler degrees and quaternions, builds look rotations and provides scalar
// helpers. EulerToQuat and QuatToEuler rely on the same axis order, so a change to one needs the
// matching change in the other. Apart from the velocity that SmoothDamp's caller keeps, nothing
// carries over between calls.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat EulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, kVecUp);
  const Quat qx = glm::angleAxis(r.x, kVecRight);
  const Quat qz = glm::angleAxis(r.z, kVecForward);
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return qy * qx * qz;
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Values a hair below 360 snap to 0, which hides rounding
// noise around zero.
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 359.9999f) a = 0;
  return a;
}
}  // namespace

Vec3 QuatToEuler(const Quat& qIn) {
  // Decompose R = Ry * Rx * Rz. Column-major glm: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  const float sx = -m[2][1];  // -R(1,2)
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: pitch at +-90, fold roll into yaw
    // Yaw and roll turn about the same axis here, so only their combination can be recovered.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so another axis stands in, chosen not
  // to be parallel to f.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kVecUp : kVecForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime, x = omega * dt;
  // A polynomial approximation of e^-x, the decay over this step.
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  return target + (change + temp) * exp;
}

float Repeat(float t, float length) { return t - std::floor(t / length) * length; }

// With length 3, t = 5 stays 5 within the period of 6 and gives 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - std::abs(t - length);
}

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace engine
