// A backend that draws nothing and makes no GL call: for headless runs and tests. It keeps the statistics, so
// tests can check culling and batching.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
 public:
  std::string rendererName() const override { return "null"; }
  bool isNull() const override { return true; }
  void BeginFrame(int width, int height, int msaaSamples, int sceneWidth, int sceneHeight) override;
  void EndFrame() override {}
  void BeginShadowPass(const Mat4&, int, int, int, float) override { ++shadowPasses; }
  void DrawShadowCasters(const InstanceBatch& batch) override;
  void EndShadowPass() override {}
  void BeginCameraPass(const PassTarget& target, const FrameUniforms& uniforms) override;
  void DrawInstances(const InstanceBatch& batch) override;
  void DrawSky(const SkyParams& sky) override {
    ++skyDraws;
    lastSky = sky;
  }
  void DrawDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const Material& material) override;
  void EndCameraPass() override {}
  void BeginOverlay(int, int) override { ++overlays; }
  void DrawOverlay(const std::vector<DynamicVertex>&, const std::vector<std::uint32_t>&, const Texture*,
                   BlendMode) override;
  void EndOverlay() override {}
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

  // What the last frame saw, for tests.
  struct Draw {
    const Mesh* mesh;
    const Material* material;
    int count;
    int pass;  // index of the camera pass it belongs to
  };
  std::vector<Draw> draws;
  std::vector<Draw> shadowDraws;  // pass -1
  std::vector<PassTarget> passes;
  std::vector<FrameUniforms> passUniforms;
  std::vector<const Material*> dynamicDraws;
  int shadowPasses = 0;
  int skyDraws = 0;
  SkyParams lastSky;
  int overlays = 0;
  int overlayDraws = 0;
  int width = 0, height = 0;
  int sceneWidth = 0, sceneHeight = 0;
};

}  // namespace engine
