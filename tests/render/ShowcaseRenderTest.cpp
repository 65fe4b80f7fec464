// The showcase lot as the player sees it, at each quality level.
#include "RenderFixture.h"
#include "engine/render/Showcase.h"

namespace engine::testing {
namespace {

class ShowcasePicture : public RenderFixture {
 protected:
  void LoadLot() {
    std::string error;
    ASSERT_TRUE(LoadShowcase(*world_, PARKWELL_SOURCE_DIR "/assets", &error)) << error;
    camera_ = renderer_->mainCamera();
    ASSERT_NE(camera_, nullptr);
  }
};

TEST_F(ShowcasePicture, LoadsAndDrawsTheLotInFewDrawCalls) {
  LoadLot();
  world_->Tick(1.0f / 60);
  Render();
  Keep("showcase");
  EXPECT_GT(At(width_ / 2, 4).b, 150) << "sky at the top";
  const RenderStats& stats = renderer_->lastStats();
  // One batch per mesh, material and stand-in size in view (drawn one by one it would take about 690).
  EXPECT_LT(stats.drawCalls, 100);
  EXPECT_GT(stats.instances, 150);
}

}  // namespace
}  // namespace engine::testing
