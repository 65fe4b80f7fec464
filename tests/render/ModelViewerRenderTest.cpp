// The model viewer's pictures of glTF files: the shipped hatchback and two models of Debian's glTF corpus (one
// textured, one of many parts), each filling the middle of the frame, kept in build-render-shots/ for looking at.
#include "RenderFixture.h"

#include "engine/render/GltfModel.h"
#include "engine/render/ModelViewer.h"

#include <filesystem>

namespace engine::testing {
namespace {

class ModelViewerPicture : public RenderFixture {};

TEST_F(ModelViewerPicture, EachModelStandsLitInTheMiddleOfTheFrame) {
  const std::filesystem::path corpus = "/usr/share/assimp/models/glTF2";
  const std::pair<std::filesystem::path, const char*> files[] = {
      {std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets/Models/Hatchback.glb", "gltf_hatchback"},
      {corpus / "BoxTextured-glTF-Binary/BoxTextured.glb", "gltf_box_textured"},
      {corpus / "2CylinderEngine-glTF-Binary/2CylinderEngine.glb", "gltf_engine"},
  };
  for (const auto& [file, shot] : files) {
    if (!std::filesystem::exists(file)) continue;  // the corpus comes with assimp-testmodels (scripts/setup.sh)
    world_ = std::make_unique<World>();
    auto backend = std::make_unique<GlBackend>();
    renderer_ = &RenderSystem::Install(*world_, std::move(backend));
    renderer_->screen().width = window_->drawableWidth();
    renderer_->screen().height = window_->drawableHeight();
    BuildModelViewer(*world_, LoadGltfModel(file, file.filename().string()));
    Render();
    Keep(shot);
    // The background is a flat dark blue-grey; the model covers the middle with lit colours of its own.
    const Pixel middle = At(width_ / 2, height_ / 2);
    const Pixel corner = At(2, 2);
    EXPECT_GT(std::abs(middle.r - corner.r) + std::abs(middle.g - corner.g) + std::abs(middle.b - corner.b), 40)
        << shot << ": nothing drawn in the middle";
  }
}

}  // namespace
}  // namespace engine::testing
