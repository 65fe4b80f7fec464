// The renderer's features as pixels: shadows by quality level, fog, blending, lines, particles, a second camera
// drawing into a texture, split viewports, MSAA and the UI overlay hook.
#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine::testing {
namespace {

using RenderFeatures = RenderFixture;

// Where the shadow of `p` lands on the ground for the stage's sun.
Vec3 ShadowOnGround(const Light& sun, Vec3 p) {
  // Follows the light from p until y reaches 0, which takes t = -p.y / d.y. With p.y = 1.5 and d.y
  // = -0.5, t is 3, so the shadow lands 3 d.x and 3 d.z away from p. The sun must point downwards:
  // a level one has d.y = 0 and never meets the ground.
  const Vec3 d = sun.direction();
  return p + d * (-p.y / d.y);
}

// One ground spot is measured at three quality levels and compared with its own unshadowed
// brightness, so the test does not depend on exact shading values.
TEST_F(RenderFeatures, ShadowsFallAtQualityOneAndTwoButNotZero) {
  AddStage();
  AddMesh("Pillar", meshes::Box({1, 3, 1}), MakeMaterial({0.8f, 0.8f, 0.8f, 1}), {0, 1.5f, 0});
  // The pillar is 3 m high and stands on the ground, so y = 1.5 is its centre. The centre's shadow
  // falls well inside the pillar's, away from soft edges.
  const Vec3 shadow = ShadowOnGround(*sun_, {0, 1.5f, 0});
  int luma[3] = {};
  for (int level : {0, 1, 2}) {
    renderer_->quality().SetLevel(level);
    Render();
    luma[level] = At(shadow).Luma();
    if (level == 2) Keep("shadows_q2");
    if (level == 0) Keep("shadows_q0");
  }
  // Taken from the last frame, at quality 2, so this spot has to be clear of the pillar's shadow
  // even with shadows on.
  const int lit = At(Vec3(-4, 0, -2)).Luma();
  EXPECT_NEAR(luma[0], lit, 12) << "no shadow at quality 0";
  EXPECT_LT(luma[1], luma[0] * 0.75) << "hard shadow at quality 1";
  EXPECT_LT(luma[2], luma[0] * 0.75) << "soft shadow at quality 2";
}

TEST_F(RenderFeatures, ShadowsFollowTheLightsOwnSetting) {
  AddStage();
  AddMesh("Pillar", meshes::Box({1, 3, 1}), MakeMaterial({0.8f, 0.8f, 0.8f, 1}), {0, 1.5f, 0});
  const Vec3 shadow = ShadowOnGround(*sun_, {0, 1.5f, 0});
  // The quality level is left alone, so the light's own setting must be enough to remove the
  // shadow.
  sun_->shadows = LightShadows::None;
  Render();
  EXPECT_NEAR(At(shadow).Luma(), At(Vec3(-4, 0, -2)).Luma(), 12);
}

TEST_F(RenderFeatures, FogDarkensTheDistanceMoreThanTheForeground) {
  AddStage();
  // The far point is 70 m along z from the camera, so the clip plane has to reach beyond that.
  camera_->farClipPlane = 200;
  camera_->transform().SetLocalPosition({0, 2, -10});
  camera_->transform().LookAt({0, 1.5f, 0});
  // Lies a centimetre below the stage's ground, so the two planes don't compete for the same depth
  // where they overlap.
  AddMesh("Far ground", meshes::Plane({200, 200}), MakeMaterial({0.8f, 0.8f, 0.8f, 1}), {0, -0.01f, 60});
  const Vec3 nearPoint{0, 0, -6}, farPoint{0, 0, 60};
  Render();
  // Both values must be read before the next Render, which overwrites the pixels they come from.
  const int nearClear = At(nearPoint).Luma(), farClear = At(farPoint).Luma();
  renderer_->settings().fog = true;
  renderer_->settings().fogColor = {0.05f, 0.05f, 0.05f, 1};
  renderer_->settings().fogDensity = 0.03f;
  Render();
  Keep("fog");
  EXPECT_LT(At(farPoint).Luma(), farClear / 3) << "70 m away the fog hides the ground";
  EXPECT_GT(At(nearPoint).Luma(), nearClear * 0.75) << "4 m away it barely shows";
}

TEST_F(RenderFeatures, ATransparentObjectBlendsWithWhatIsBehindIt) {
  AddStage(false);
  AddMesh("Blue wall", meshes::Box({8, 8, 0.2f}), MakeMaterial({0.1f, 0.2f, 1, 1}, "Unlit"), {0, 1, 3});
  AddMesh("Red glass", meshes::Box({2, 2, 0.1f}), MakeMaterial({1, 0.05f, 0.05f, 0.5f}, "Unlit/Transparent"),
          {0, 1, 0});
  Render();
  Keep("transparent");
  // The glass is 0.1 thick, so its front face is at z = -0.05 and this point is just in front of
  // it.
  const Pixel p = At(Vec3(0, 1, -0.06f));
  EXPECT_GT(p.r, 90);
  EXPECT_GT(p.b, 90);
  // On the front of the wall, which reaches 4 m to each side, and outside the glass, which reaches
  // 1 m.
  const Pixel wall = At(Vec3(3, 3, 2.9f));
  EXPECT_LT(wall.r, 60) << "the wall beside the glass stays blue";
}

TEST_F(RenderFeatures, ALineIsDrawnAlongItsPoints) {
  AddStage();
  SceneObject* o = world_->CreateObject("Line");
  auto* line = o->AddComponent<LineRenderer>();
  line->positions = {{-3, 0.1f, 0}, {3, 0.1f, 0}};
  line->SetWidth(0.4f, 0.4f);
  line->SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
  Render();
  Keep("line");
  // Between the two points and not at either, so the stretch joining them must be filled.
  const Pixel p = At(Vec3(1, 0.1f, 0));
  EXPECT_GT(p.g, 200);
  EXPECT_LT(p.r, 60);
  const Pixel beside = At(Vec3(1, 0, 1.5f));
  EXPECT_LT(beside.g - beside.r, 30) << "only the line is green";
}

TEST_F(RenderFeatures, ParticlesShowWhereTheyAreEmitted) {
  AddStage();
  SceneObject* o = world_->CreateObject("Burst");
  o->transform().SetLocalPosition({0, 1.5f, 0});
  auto* particles = o->AddComponent<ParticleSystem>();
  ASSERT_TRUE(particles->ApplyPreset("Confetti"));
  // These settings follow the preset so that they have the last word. Without speed the particles
  // don't fly off, the large size covers the sampled pixel, and a single colour replaces the
  // confetti's mix.
  particles->startSpeed = {0, 0};
  particles->startSize = {0.8f, 0.8f};
  particles->startColors = {{1, 0, 1, 1}};
  particles->Emit(5);
  // Drawn without a tick in between, so the particles have not aged or moved since Emit.
  Render();
  Keep("particles");
  const Pixel p = At(Vec3(0, 1.5f, 0));
  EXPECT_GT(p.r, 150);
  EXPECT_GT(p.b, 150);
  EXPECT_LT(p.g, 80);
}

TEST_F(RenderFeatures, ASecondCameraDrawsIntoATextureThatTheSceneShows) {
  AddStage(false);
  // The second camera looks at a red box far away from the main view.
  SceneObject* box = AddMesh("Red box", meshes::Box({2, 2, 2}), MakeMaterial({1, 0, 0, 1}, "Unlit"), {100, 0, 0});
  SceneObject* eye = world_->CreateObject("Monitor camera");
  // The eye keeps its default rotation and looks along +z, straight at the box 5 m ahead.
  eye->transform().SetLocalPosition({100, 0, -5});
  auto* monitor = eye->AddComponent<Camera>();
  monitor->targetTexture = Texture::RenderTarget(64, 64);
  monitor->clearFlags = CameraClearFlags::SolidColor;
  monitor->backgroundColor = {0, 0, 1, 1};
  // A screen in the main view shows the camera's picture.
  AddMesh("Screen", meshes::Quad(), MakeMaterial(Color::White(), "Unlit", monitor->targetTexture), {0, 1, 0},
          {0, 0, 0}, {3, 3, 1});
  Render();
  Keep("render_texture");
  const Pixel centre = At(Vec3(0, 1, 0));
  EXPECT_GT(centre.r, 200) << "the red box in the middle of the monitor's picture";
  EXPECT_LT(centre.b, 60);
  // The screen is 3 x 3 around (0, 1), from -1.5 to 1.5 across and up to 2.5, so this point is
  // 0.15 inside its top left corner.
  const Pixel edge = At(Vec3(-1.35f, 2.35f, 0));
  EXPECT_GT(edge.b, 200) << "the monitor camera's blue background around it";

  // Later frames draw the monitor's picture after the screen and show it a frame late: a change reaches the
  // screen by the second frame.
  box->GetComponent<MeshRenderer>()->sharedMaterials = {MakeMaterial({0, 1, 0, 1}, "Unlit")};
  Render();
  Render();
  const Pixel changed = At(Vec3(0, 1, 0));
  EXPECT_GT(changed.g, 200) << "the box turned green in the monitor's picture";
  EXPECT_LT(changed.r, 60);
  EXPECT_GT(At(Vec3(-1.35f, 2.35f, 0)).b, 200);
}

// There is no stage here, so camera_ stays null and pixels must be read by screen position, not by
// world point.
TEST_F(RenderFeatures, SplitViewportsEachFillTheirPartOfTheScreen) {
  SceneObject* left = world_->CreateObject("Left");
  auto* a = left->AddComponent<Camera>();
  a->clearFlags = CameraClearFlags::SolidColor;
  a->backgroundColor = {1, 0, 0, 1};
  // The rectangle is x, y, width and height as fractions of the screen. The samples below are
  // taken in the middle of each half.
  a->rect = {0, 0, 0.5f, 1};
  SceneObject* right = world_->CreateObject("Right");
  auto* b = right->AddComponent<Camera>();
  b->clearFlags = CameraClearFlags::SolidColor;
  b->backgroundColor = {0, 0, 1, 1};
  b->rect = {0.5f, 0, 0.5f, 1};
  Render();
  EXPECT_GT(At(width_ / 4, height_ / 2).r, 240);
  EXPECT_GT(At(3 * width_ / 4, height_ / 2).b, 240);
  EXPECT_LT(At(3 * width_ / 4, height_ / 2).r, 10);
}

TEST_F(RenderFeatures, MultisamplingStillDrawsTheScene) {
  AddStage();
  AddMesh("Red box", meshes::Box(), MakeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0});
  // Has to be set before Render. The checks look at the middle of a face and at the sky, away from
  // the edges that multisampling changes.
  renderer_->quality().antiAliasing = 4;
  Render();
  Keep("msaa");
  EXPECT_GT(At(Vec3(0, 0.5f, -0.5f)).r, 120);
  EXPECT_GT(At(width_ / 2, 5).b, 100);
}

TEST_F(RenderFeatures, OverlayDrawersPaintOverTheCamerasInOrder) {
  AddStage();
  // Appends two triangles to the lists. Indices count from base, the vertices already there, so
  // several quads can share a list: the first uses 0 to 3 and the second 4 to 7. The drawers
  // capture this lambda by reference, so frames that use them must be rendered within this test.
  auto quad = [](float x0, float y0, float x1, float y1, Vec4 c, std::vector<DynamicVertex>& v,
                 std::vector<std::uint32_t>& i) {
    const auto base = static_cast<std::uint32_t>(v.size());
    v.push_back({{x0, y0, 0}, {0, 0}, c});
    v.push_back({{x1, y0, 0}, {1, 0}, c});
    v.push_back({{x1, y1, 0}, {1, 1}, c});
    v.push_back({{x0, y1, 0}, {0, 1}, c});
    i.insert(i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Added in the opposite order: the lower order value must still draw first, so green ends on top.
  renderer_->AddOverlayDrawer(10, [&](OverlayContext& ctx) {
    std::vector<DynamicVertex> v;
    std::vector<std::uint32_t> i;
    quad(0, 0, 40, 40, {0, 1, 0, 1}, v, i);
    ctx.backend.DrawOverlay(v, i, nullptr, BlendMode::AlphaBlend);
  });
  renderer_->AddOverlayDrawer(5, [&](OverlayContext& ctx) {
    std::vector<DynamicVertex> v;
    std::vector<std::uint32_t> i;
    quad(0, 0, 80, 80, {1, 0, 0, 1}, v, i);
    ctx.backend.DrawOverlay(v, i, nullptr, BlendMode::AlphaBlend);
  });
  Render();
  // (10, 10) lies in both squares, while (60, 60) is outside the 40-pixel green one and inside the
  // 80-pixel red one.
  EXPECT_GT(At(10, 10).g, 240);  // top left: the green square over the red one
  EXPECT_GT(At(60, 60).r, 240);
  EXPECT_LT(At(60, 60).g, 10);
}


// The world drawn at half the window's size is stretched over all of it (with and without multisampling), while
// the UI keeps the window's own pixels: a line one pixel wide stays one pixel wide.
TEST_F(RenderFeatures, AtARenderScaleTheWorldFillsTheWindowAndTheUiStaysSharp) {
  AddStage();
  AddMesh("Red box", meshes::Box(), MakeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0});
  renderer_->AddOverlayDrawer(0, [](OverlayContext& ctx) {
    const Vec4 white{1, 1, 1, 1};
    std::vector<DynamicVertex> v = {{{101, 10, 0}, {0, 0}, white}, {{102, 10, 0}, {1, 0}, white},
                                    {{102, 50, 0}, {1, 1}, white}, {{101, 50, 0}, {0, 1}, white}};
    std::vector<std::uint32_t> i = {0, 1, 2, 0, 2, 3};
    ctx.backend.DrawOverlay(v, i, nullptr, BlendMode::AlphaBlend);
  });
  renderer_->screen().SetRenderScale(0.5f);
  for (int samples : {0, 4}) {
    SCOPED_TRACE(std::to_string(samples) + " samples");
    renderer_->quality().antiAliasing = samples;
    Render();
    Keep(samples ? "render-scale-msaa" : "render-scale");
    EXPECT_GT(At(Vec3(0, 0.5f, -0.5f)).r, 120);
    for (int x : {1, width_ - 2}) {
      EXPECT_GT(At(x, 2).b, 100) << "sky in the top corners";
      EXPECT_GT(At(x, height_ - 2).Luma(), 40) << "ground in the bottom corners";
    }
    EXPECT_GT(At(101, 30).Luma(), 250);
    EXPECT_LT(At(100, 30).Luma(), 230);
    EXPECT_LT(At(102, 30).Luma(), 230);
  }
}

}  // namespace
}  // namespace engine::testing
