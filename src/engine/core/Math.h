// Vector, rotation and colour types shared by the whole engine. The world is left-handed like most game
// tools: +X right, +Y up, +Z forward; Euler angles are degrees applied Z, then X, then Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
};

Color Lerp(const Color& a, const Color& b, float t);

constexpr Vec3 kVecForward{0, 0, 1};
constexpr Vec3 kVecUp{0, 1, 0};
constexpr Vec3 kVecRight{1, 0, 0};

// Euler degrees <-> rotation, in the Z-X-Y order above.
Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& q);  // each angle in [0, 360)

// The rotation that looks along `forward` with `up` as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVecUp);

float MoveTowards(float current, float target, float maxDelta);
// Critically damped approach of `target` (the usual game "smooth damp"): `velocity` carries the state from call
// to call; no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float PingPong(float t, float length);
float Repeat(float t, float length);
float InverseLerp(float a, float b, float v);
float Clamp01(float v);

}  // namespace engine
