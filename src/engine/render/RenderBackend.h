// The face every renderer backend shows to the render system: the GL backend draws, the null backend only
// counts (headless runs and unit tests), and both see exactly the same sequence of passes and batches.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PointLightData {
  Vec3 position{0, 0, 0};
  float range = 10;
  Vec3 color{1, 1, 1};  // times intensity
};

constexpr int kMaxPointLights = 4;

// Everything a camera pass needs that is the same for all its draws.
struct FrameUniforms {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 cameraPosition{0, 0, 0};
  Vec3 sunDirection{0, 1, 0};  // towards the light
  Vec3 sunColor{0, 0, 0};      // times intensity; black when there is no sun
  Vec3 ambientSky{0, 0, 0}, ambientEquator{0, 0, 0}, ambientGround{0, 0, 0};  // times intensity
  bool fog = false;
  FogMode fogMode = FogMode::Exponential;
  Vec3 fogColor{0, 0, 0};
  float fogDensity = 0;
  float fogStart = 0, fogEnd = 1;
  ShadowQuality shadows = ShadowQuality::None;
  Mat4 shadowMatrix{1};  // world to shadow-map texture space (0..1)
  Vec2 shadowRect{1, 1};  // the corner of the map drawn this frame, in texture space from (0, 0)
  float shadowTexel = 1.0f / 1024;
  float shadowNormalBias = 0;
  int pointLightCount = 0;
  PointLightData pointLights[kMaxPointLights];
  float time = 0;
};

// Where a camera draws: the screen (null target) or a render texture, inside a pixel viewport.
struct PassTarget {
  TexturePtr target;
  int x = 0, y = 0, width = 1, height = 1;  // pixels, origin bottom left (GL's)
  bool clearColor = true;
  Color clearColorValue{0, 0, 0, 1};
  bool clearDepth = true;
};

// One draw: a submesh with one material at one or more places (instances).
struct InstanceBatch {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  const Mat4* matrices = nullptr;
  int count = 0;
  bool receiveShadows = true;
};

// Geometry the CPU rebuilds every frame: lines, trails, particles, glows and the UI. Positions are world space
// for camera passes and window pixels (origin top left) for the overlay.
struct DynamicVertex {
  Vec3 position{0, 0, 0};
  Vec2 uv{0, 0};
  Vec4 color{1, 1, 1, 1};
};

struct SkyParams {
  Vec3 top{0.25f, 0.45f, 0.85f};
  Vec3 horizon{0.75f, 0.85f, 0.95f};
  Vec3 ground{0.35f, 0.33f, 0.3f};
  Vec3 sunDirection{0, 1, 0};  // towards the sun
  Vec3 sunColor{1, 0.95f, 0.85f};
  float sunSize = 0.04f;
  float exposure = 1;
  // Below the horizon the sky's colour stops changing this far down (the sine of the angle under it); the camera's
  // picture is cleared to that colour, so the sky need not be drawn over the ground in front of the camera.
  float cut = 0.1f;
  // The part of the screen the sky is drawn over, a convex polygon in normalised device coordinates; none: all.
  std::array<Vec2, 5> outline{};
  int outlineCount = 0;
};

struct RenderStats {
  int drawCalls = 0;
  int shadowDrawCalls = 0;
  int instances = 0;
  std::int64_t triangles = 0;
  int cameraPasses = 0;
  int culled = 0;
  // Fragment shader runs, where the driver counts them and counting is on (-1 otherwise): in all, and of it in
  // the shadow map, the cameras' pictures and the overlay (the UI).
  std::int64_t fragments = -1, shadowFragments = -1, sceneFragments = -1, overlayFragments = -1;
  void Reset() { *this = {}; }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual std::string rendererName() const = 0;
  virtual bool isNull() const { return false; }

  // Size of the default framebuffer (window drawable) for this frame, and of the picture that camera passes onto
  // the screen draw (smaller when the world is drawn at a render scale; it is stretched over the window before
  // the overlay).
  virtual void BeginFrame(int width, int height, int msaaSamples, int sceneWidth, int sceneHeight) = 0;
  virtual void EndFrame() = 0;

  // The map is `resolution` texels square; only its corner of `usedWidth` x `usedHeight` texels is drawn.
  virtual void BeginShadowPass(const Mat4& lightViewProjection, int resolution, int usedWidth, int usedHeight,
                               float depthBias) = 0;
  virtual void DrawShadowCasters(const InstanceBatch& batch) = 0;
  virtual void EndShadowPass() = 0;

  virtual void BeginCameraPass(const PassTarget& target, const FrameUniforms& uniforms) = 0;
  virtual void DrawInstances(const InstanceBatch& batch) = 0;
  virtual void DrawSky(const SkyParams& sky) = 0;
  // Unlit, vertex-coloured, textured by the material's main texture, blended by its shader.
  virtual void DrawDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                           const Material& material) = 0;
  virtual void EndCameraPass() = 0;

  // Screen-space drawing after all cameras (the UI). Pixel coordinates, origin top left.
  virtual void BeginOverlay(int width, int height) = 0;
  virtual void DrawOverlay(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                           const Texture* texture, BlendMode blend) = 0;
  virtual void EndOverlay() = 0;

  // The colour of the frame just drawn (before the window swaps), RGBA8 rows from the top.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  // Counts the fragments shaded in each frame from now on (into stats().fragments); false when the driver cannot.
  // Reading the count waits for the frame's drawing to finish, so only measurements turn it on.
  virtual bool CountFragments(bool on) { return false; }

  // Frees the GPU copy of a mesh or texture (they are also freed with the backend).
  virtual void Forget(const Mesh& mesh) {}

  RenderStats& stats() { return stats_; }
  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
