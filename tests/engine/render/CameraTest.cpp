// Camera maths: what is where on screen, and rays back into the world (for picking and UI markers).
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraMaths : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* o = world_.CreateObject("Camera");
    // Above and behind the origin and tilted down towards it, so mistakes in height or pitch show
    // up, which a level camera would hide.
    o->transform().SetLocalPosition({0, 5, -10});
    o->transform().LookAt({0, 0, 0});
    camera_ = o->AddComponent<Camera>();
  }
  World world_;
  // Points to the component on the object that world_ created, so it is of use only while that
  // object lives.
  Camera* camera_ = nullptr;
};

TEST_F(CameraMaths, TheLookedAtPointIsInTheMiddleAndRightIsRight) {
  const Vec3 centre = camera_->WorldToScreenPoint({0, 0, 0}, 800, 600);
  EXPECT_NEAR(centre.x, 400, 0.5f);
  EXPECT_NEAR(centre.y, 300, 0.5f);
  // The camera is 5 up and 10 back, so the distance is the root of 25 + 100, about 11.18.
  EXPECT_NEAR(centre.z, std::sqrt(125.0f), 1e-3f) << "z is the distance in front";
  EXPECT_GT(camera_->WorldToScreenPoint({2, 0, 0}, 800, 600).x, 400) << "+X is to the right of a camera looking along +Z";
  EXPECT_GT(camera_->WorldToScreenPoint({0, 2, 0}, 800, 600).y, 300) << "screen y grows upwards";
}

TEST_F(CameraMaths, ARayThroughAScreenPointHitsWhatIsDrawnThere) {
  for (const Vec3 target : {Vec3(0, 0, 0), Vec3(3, 1, 2), Vec3(-4, 0, 6)}) {
    const Vec3 s = camera_->WorldToScreenPoint(target, 800, 600);
    const Ray ray = camera_->ScreenPointToRay({s.x, s.y}, 800, 600);
    // The point on the ray nearest to the target. The formula holds only if direction has length
    // 1, so this relies on that too.
    const Vec3 along = ray.origin + ray.direction * glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::distance(along, target), 1e-2f);
  }
}

TEST_F(CameraMaths, AViewportRectMapsIntoItsPartOfTheScreen) {
  // The right half and the lower half of the screen. Its middle on 800 by 600 is therefore x = 400
  // + 200 = 600 and, with y growing upwards, y = 150.
  camera_->rect = {0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(camera_->PixelWidth(800), 400);
  EXPECT_EQ(camera_->PixelHeight(600), 300);
  const Vec3 centre = camera_->WorldToScreenPoint({0, 0, 0}, 800, 600);
  EXPECT_NEAR(centre.x, 600, 0.5f);
  EXPECT_NEAR(centre.y, 150, 0.5f);
}

TEST_F(CameraMaths, ARenderTextureSetsTheSizeAndAnOrthographicViewKeepsSizes) {
  camera_->targetTexture = Texture::RenderTarget(256, 128);
  // The texture's 256 / 128 = 2 wins over the 800 by 600 passed in, which would give about 1.33.
  EXPECT_FLOAT_EQ(camera_->Aspect(800, 600), 2);
  camera_->orthographic = true;
  camera_->orthographicSize = 5;
  const float aspect = camera_->Aspect(800, 600);
  const Vec3 a = camera_->WorldToViewportPoint({0, 0, 0}, aspect);
  const Vec3 b = camera_->WorldToViewportPoint({0, 0, 30}, aspect);
  EXPECT_NEAR(a.x, b.x, 1e-4f) << "no perspective: farther points do not move towards the centre";
}

}  // namespace
}  // namespace engine
