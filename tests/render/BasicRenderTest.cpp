// What a player would notice first: the picture is not blank, the sky sits above the ground, and objects show
// in their own colours where they stand.
#include "RenderFixture.h"

namespace engine::testing {
namespace {

using RenderPicture = RenderFixture;

TEST_F(RenderPicture, ShowsSkyAboveGroundAndARedBoxWhereItStands) {
  AddStage();
  AddMesh("Red box", meshes::Box(), MakeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0});
  Render();
  Keep("basic");

  const Pixel sky = At(width_ / 2, 5);
  const Pixel ground = At(width_ / 2, height_ - 5);
  EXPECT_GT(sky.b, sky.r) << "the sky is blue";
  EXPECT_GT(sky.Luma(), 100);
  EXPECT_LT(std::abs(ground.r - ground.b), 40) << "the ground is grey";
  const Pixel box = At(Vec3(0, 0.5f, -0.5f));
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 60);
  EXPECT_LT(box.b, 60);
}

}  // namespace
}  // namespace engine::testing
