// Bookkeeping of the null backend.
#include "engine/render/NullBackend.h"

namespace engine {

void NullBackend::BeginFrame(int w, int h, int, int sceneW, int sceneH) {
  // Nothing to free, but the lists of destroyed resources must not grow for ever in a headless run.
  Mesh::TakeDestroyedIds();
  Texture::TakeDestroyedIds();
  width = w;
  height = h;
  sceneWidth = sceneW;
  sceneHeight = sceneH;
  draws.clear();
  shadowDraws.clear();
  passes.clear();
  passUniforms.clear();
  dynamicDraws.clear();
  shadowPasses = skyDraws = overlays = overlayDraws = 0;
}

void NullBackend::DrawShadowCasters(const InstanceBatch& batch) {
  shadowDraws.push_back({batch.mesh, batch.material, batch.count, -1});
  ++stats_.shadowDrawCalls;
}

void NullBackend::BeginCameraPass(const PassTarget& target, const FrameUniforms& uniforms) {
  passes.push_back(target);
  passUniforms.push_back(uniforms);
  ++stats_.cameraPasses;
}

void NullBackend::DrawInstances(const InstanceBatch& batch) {
  ++stats_.drawCalls;
  stats_.instances += batch.count;
  const Submesh& s = batch.mesh->submeshes()[static_cast<std::size_t>(batch.submesh)];
  stats_.triangles += static_cast<std::int64_t>(s.indexCount / 3) * batch.count;
  // The pass index is that of the newest camera pass: 1 after two BeginCameraPass calls, -1 before
  // the first.
  draws.push_back({batch.mesh, batch.material, batch.count, static_cast<int>(passes.size()) - 1});
}

void NullBackend::DrawDynamic(const std::vector<DynamicVertex>&, const std::vector<std::uint32_t>& indices,
                              const Material& material) {
  ++stats_.drawCalls;
  stats_.triangles += static_cast<std::int64_t>(indices.size() / 3);
  dynamicDraws.push_back(&material);
}

void NullBackend::DrawOverlay(const std::vector<DynamicVertex>&, const std::vector<std::uint32_t>&, const Texture*,
                              BlendMode) {
  ++overlayDraws;
  ++stats_.drawCalls;
}

bool NullBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
  w = width;
  h = height;
  // The cast comes first so the product is computed in std::size_t rather than int.
  rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  return w > 0 && h > 0;
}

}  // namespace engine
