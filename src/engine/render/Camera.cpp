// Camera matrices and point conversions, left-handed: the camera looks along its +Z.
#include "engine/render/Camera.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Turns a camera's settings and its transform into view and projection matrices, and carries
// points between world, viewport and screen pixels. The pixel size of the camera's share of its
// target gives the aspect, the aspect shapes the projection, and the point conversions combine
// that with the view matrix. The matrices are built afresh on each call, so edits to a camera take
// effect at once. The tables tie names to the settings for the type registry.
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<const char*, CameraClearFlags> values[] = {{"Skybox", CameraClearFlags::Skybox},
                                                                        {"SolidColor", CameraClearFlags::SolidColor},
                                                                        {"Color", CameraClearFlags::SolidColor},
                                                                        {"Depth", CameraClearFlags::Depth},
                                                                        {"Nothing", CameraClearFlags::Nothing}};
};

ENGINE_REGISTER_TYPE(ViewRect) {
  type.Field("x", &ViewRect::x);
  type.Field("y", &ViewRect::y);
  type.Field("width", &ViewRect::width);
  type.Field("height", &ViewRect::height);
}

ENGINE_REGISTER_TYPE(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("clearFlags", &Camera::clearFlags);
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("rect", &Camera::rect);
  type.Field("depth", &Camera::depth);
  type.Field("cullingMask", &Camera::cullingMask);
  type.Field("targetTexture", &Camera::targetTexture);
}

// Rounds to the nearest pixel: half of a 1921 wide screen is 960.5 and gives 961. The minimum of 1
// keeps Aspect from dividing by zero.
int Camera::PixelWidth(int screenWidth) const {
  const int full = targetTexture ? targetTexture->width() : screenWidth;
  return std::max(1, static_cast<int>(static_cast<float>(full) * std::clamp(rect.width, 0.0f, 1.0f) + 0.5f));
}

int Camera::PixelHeight(int screenHeight) const {
  const int full = targetTexture ? targetTexture->height() : screenHeight;
  return std::max(1, static_cast<int>(static_cast<float>(full) * std::clamp(rect.height, 0.0f, 1.0f) + 0.5f));
}

float Camera::Aspect(int screenWidth, int screenHeight) const {
  return static_cast<float>(PixelWidth(screenWidth)) / static_cast<float>(PixelHeight(screenHeight));
}

// The inverse of position and rotation only; the transform's scale is left out so that it cannot
// stretch the view.
Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // Keeps the near plane above zero and the far plane beyond it, since the projection divides by
  // their difference.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(aspect) * view;
  // In perspective, w is zero in the camera's own plane and negative behind it, where x and y come
  // out mirrored, so callers should look at z first.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
  const Vec3 v = WorldToViewportPoint(world, Aspect(screenWidth, screenHeight));
  return {(rect.x + v.x * rect.width) * static_cast<float>(screenWidth),
          (rect.y + v.y * rect.height) * static_cast<float>(screenHeight), v.z};
}

// Unprojects the viewport point onto the near and far planes, so the ray starts on the near plane
// and works for orthographic cameras too.
Ray Camera::ViewportPointToRay(const Vec2& viewport, float aspect) const {
  const Mat4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
  const Vec2 ndc = viewport * 2.0f - 1.0f;
  Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  return {Vec3(a), glm::normalize(Vec3(b - a))};
}

// Undoes WorldToScreenPoint: x 1440 of 1920, with rect.x and rect.width both 0.5, is (0.75 - 0.5)
// / 0.5 = 0.5.
Ray Camera::ScreenPointToRay(const Vec2& screen, int screenWidth, int screenHeight) const {
  const Vec2 viewport{(screen.x / static_cast<float>(screenWidth) - rect.x) / std::max(rect.width, 1e-6f),
                      (screen.y / static_cast<float>(screenHeight) - rect.y) / std::max(rect.height, 1e-6f)};
  return ViewportPointToRay(viewport, Aspect(screenWidth, screenHeight));
}

}  // namespace engine
