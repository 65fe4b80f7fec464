// A camera: where the scene is seen from, what part of the screen (or which render texture) it fills and how it
// clears. Cameras draw in ascending depth; the main camera is the one tagged "MainCamera".
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A normalised rectangle, origin bottom left, as camera viewports are given.
struct ViewRect {
  static constexpr bool kEngineRecord = true;  // a record for the type registry
  float x = 0, y = 0, width = 1, height = 1;
};

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

class Camera final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::Camera; }

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in metres
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  ViewRect rect;
  float depth = 0;
  int cullingMask = -1;  // layers drawn: bit n for layer n
  TexturePtr targetTexture;

  // Pixel size of what it draws into: the target texture, or the given screen.
  int PixelWidth(int screenWidth) const;
  int PixelHeight(int screenHeight) const;
  float Aspect(int screenWidth, int screenHeight) const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;

  // Viewport coordinates: 0..1 across the camera's rect, z is the distance in front of the camera.
  Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
  // Screen pixels, origin bottom left (as viewports are).
  Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
  Ray ViewportPointToRay(const Vec2& viewport, float aspect) const;
  Ray ScreenPointToRay(const Vec2& screen, int screenWidth, int screenHeight) const;
};

}  // namespace engine
