// The render system over the null backend: what reaches the backend, in which passes and batches, without a GL
// context. This is also what a headless run of the game does each frame.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Showcase.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Runs the render system over a backend that records what it is given, then compares the recorded
// draws, passes and statistics with what the scene should produce. SetUp installs the system in
// the test's own world and adds the main camera at the origin, looking along positive z. Tests
// place renderers with Add, call RenderFrame or tick the world, and read the result through null_.
// The recorded lists describe the latest frame, so they must be read before the next render.
// Several tests render again with an option switched off, to show that the option made the
// difference.
class NullRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<NullBackend>();
    // Taken before the move, which leaves backend empty. The render system owns the backend from
    // then on, and null_ only observes it.
    null_ = backend.get();
    renderer_ = &RenderSystem::Install(world_, std::move(backend));
    SceneObject* eye = world_.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    camera_ = eye->AddComponent<Camera>();
  }

  // Without a mesh the renderer takes the shared cube_, so things added with the same material can
  // fall into one batch.
  MeshRenderer* Add(Vec3 position, MaterialPtr material, MeshPtr mesh = nullptr) {
    SceneObject* o = world_.CreateObject("Thing");
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh ? mesh : cube_;
    // Fills slot 0 only; a test whose mesh has a second submesh pushes another material itself.
    r->sharedMaterials = {std::move(material)};
    return r;
  }

  // Counts draws, not instances: a batch of two objects adds 1.
  int DrawsOf(const Material* m) const {
    int n = 0;
    for (const auto& d : null_->draws) n += d.material == m ? 1 : 0;
    return n;
  }

  World world_;
  NullBackend* null_ = nullptr;
  RenderSystem* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  // The tests share this one mesh and the grey material below, since batching depends on renderers
  // using the same mesh and material.
  MeshPtr cube_ = meshes::Box();
  MaterialPtr grey_ = MakeMaterial({0.5f, 0.5f, 0.5f, 1});
};

TEST_F(NullRendering, SameMeshAndMaterialDrawAsOneInstancedBatch) {
  // Lays out a grid with x from -5 to 4 and z from 20 to 24, for example x = 2 and z = 23 for i =
  // 37. The whole grid is in view, so culling takes nothing from the count of 50.
  for (int i = 0; i < 50; ++i) Add({static_cast<float>(i % 10) - 5, 0, 20.0f + static_cast<float>(i / 10)}, grey_);
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 1u);
  EXPECT_EQ(null_->draws[0].count, 50);
  EXPECT_EQ(renderer_->lastStats().instances, 50);

  renderer_->options() = {false, false};  // the naive way: one draw each
  renderer_->RenderFrame();
  EXPECT_EQ(null_->draws.size(), 50u);
}

TEST_F(NullRendering, ObjectsOutsideTheViewAreCulledUnlessCullingIsOff) {
  Add({0, 0, 10}, grey_);
  Add({0, 0, -10}, grey_);   // behind
  Add({500, 0, 10}, grey_);  // far to the side
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 1u);
  EXPECT_EQ(null_->draws[0].count, 1);
  EXPECT_EQ(renderer_->lastStats().culled, 2);
  // The three cubes still share mesh and material, so with culling off they form a single draw
  // with a count of three.
  renderer_->options().culling = false;
  renderer_->RenderFrame();
  EXPECT_EQ(null_->draws[0].count, 3);
}

TEST_F(NullRendering, SmallOnScreenMeansAStandInAndTinyMeansNotDrawnUnlessLodIsOff) {
  auto full = meshes::Sphere(1, 32, 16);
  auto coarse = meshes::Sphere(1, 8, 4);
  // The coarse sphere takes over once the radius on screen falls below 40 pixels.
  full->SetLod(coarse, 40);
  camera_->fieldOfView = 60;
  // The limits are in pixels, so the screen size has to be fixed for the distances below to mean
  // anything.
  renderer_->screen() = {1280, 720};
  // A sphere of radius ~1.7 (its box's half diagonal) spans 40 pixels of radius at about 27 m, one at about 1 km.
  Add({0, 0, 10}, grey_, full);
  // With 720 rows and a 60 degree view, the radius in pixels is about 1080 divided by the
  // distance. That gives 108 at 10 m (full), 18 at 60 m (coarse) and 0.4 at 2500 m (not drawn).
  Add({2, 0, 60}, grey_, full);
  Add({0, 0, 2500}, grey_, full);
  // Brings the sphere at 2500 m within range, so that its size alone decides whether it is culled,
  // and so that it can be drawn once lod is off.
  camera_->farClipPlane = 5000;
  renderer_->RenderFrame();
  std::map<const Mesh*, int> drawn;
  // Sums instance counts per mesh, so the result does not depend on how the instances were split
  // into draws.
  for (const auto& d : null_->draws) drawn[d.mesh] += d.count;
  EXPECT_EQ(drawn[full.get()], 1);
  EXPECT_EQ(drawn[coarse.get()], 1);
  EXPECT_EQ(renderer_->lastStats().culled, 1) << "under a pixel or two across";

  renderer_->options().lod = false;  // the naive renderer draws every mesh in full
  renderer_->RenderFrame();
  drawn.clear();
  for (const auto& d : null_->draws) drawn[d.mesh] += d.count;
  EXPECT_EQ(drawn[full.get()], 3);
  // Uses count because the index operator would insert an entry for the missing mesh.
  EXPECT_EQ(drawn.count(coarse.get()), 0u);
}

TEST_F(NullRendering, ShadowsTakeCoarserStandInsAndTinyCastersCastNone) {
  auto full = meshes::Sphere(1, 32, 16);
  auto coarse = meshes::Sphere(1, 8, 4);
  full->SetLod(coarse, 40);
  auto pebble = meshes::Box({0.2f, 0.2f, 0.2f});
  camera_->fieldOfView = 60;
  renderer_->screen() = {1280, 720};
  // Shadows need a quality level that allows them as well as a light that asks for them; level 0
  // would give no shadow pass.
  renderer_->quality().SetLevel(2);
  SceneObject* sunObject = world_.CreateObject("Sun");
  sunObject->transform().SetLocalEulerAngles({50, 30, 0});
  sunObject->AddComponent<Light>()->shadows = LightShadows::Soft;
  // About 54 pixels of radius at 20 m: drawn in full, its shadow from the stand-in. The pebble is a few pixels
  // across: drawn, but casts nothing.
  Add({0, 0, 20}, grey_, full);
  // Half the pebble's diagonal is about 0.17, which at 35 m makes a radius of roughly 3 pixels:
  // enough to be drawn, too little to cast.
  Add({1, 0, 35}, grey_, pebble);
  renderer_->RenderFrame();
  std::map<const Mesh*, int> drawn, cast;
  for (const auto& d : null_->draws) drawn[d.mesh] += d.count;
  for (const auto& d : null_->shadowDraws) cast[d.mesh] += d.count;
  EXPECT_EQ(drawn[full.get()], 1);
  EXPECT_EQ(drawn[pebble.get()], 1);
  EXPECT_EQ(cast[coarse.get()], 1);
  EXPECT_EQ(cast.count(full.get()), 0u);
  EXPECT_EQ(cast.count(pebble.get()), 0u);

  renderer_->options().lod = false;  // the naive renderer: every caster in full
  renderer_->RenderFrame();
  cast.clear();
  for (const auto& d : null_->shadowDraws) cast[d.mesh] += d.count;
  EXPECT_EQ(cast[full.get()], 1);
  EXPECT_EQ(cast[pebble.get()], 1);
}

TEST_F(NullRendering, HiddenDisabledAndDestroyedRenderersAreNotDrawn) {
  MeshRenderer* shown = Add({0, 0, 10}, grey_);
  MeshRenderer* disabled = Add({1, 0, 10}, grey_);
  MeshRenderer* inactive = Add({2, 0, 10}, grey_);
  MeshRenderer* doomed = Add({3, 0, 10}, grey_);
  disabled->SetEnabled(false);
  inactive->sceneObject().SetActive(false);
  // Only marks the object, which stays in the world until the end of the tick.
  world_.Destroy(&doomed->sceneObject());
  world_.Tick(1.0f / 60);  // renders, then destroys at the end of the frame
  // The tick rendered before it destroyed, so a second render is needed to see the scene without
  // the doomed object.
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 1u);
  EXPECT_EQ(null_->draws[0].count, 1);
  (void)shown;
}

// Transparent surfaces blend with what is already in the frame, so whatever lies behind them must
// be drawn first. The objects are added at 30, 10 and 20 m, so neither the order of creation nor
// plain distance gives the expected sequence.
TEST_F(NullRendering, OpaqueBatchesComeBeforeTransparentOnesWhichGoBackToFront) {
  auto glass = MakeMaterial({1, 1, 1, 0.5f}, "Transparent/Diffuse");
  auto near = MakeMaterial({1, 0, 0, 0.5f}, "Transparent/Diffuse");
  Add({0, 0, 30}, glass);
  Add({0, 0, 10}, near);
  Add({0, 0, 20}, grey_);
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 3u);
  EXPECT_EQ(null_->draws[0].material, grey_.get());
  EXPECT_EQ(null_->draws[1].material, glass.get()) << "the farther glass first";
  EXPECT_EQ(null_->draws[2].material, near.get());
}

// Drawing near things first lets the depth test reject hidden pixels behind them. The centre of
// the ground is only 1 m from the camera, so sorting by distance alone would put it first although
// it lies behind much of the view.
TEST_F(NullRendering, NearerOpaqueBatchesDrawFirstAndHugeSurfacesLast) {
  auto ground = MakeMaterial({0.3f, 0.6f, 0.3f, 1});
  auto red = MakeMaterial({1, 0, 0, 1});
  Add({0, -1, 0}, ground, meshes::Plane({500, 500}));
  Add({0, 0, 40}, grey_);
  Add({0, 0, 8}, red);
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 3u);
  EXPECT_EQ(null_->draws[0].material, red.get());
  EXPECT_EQ(null_->draws[1].material, grey_.get());
  EXPECT_EQ(null_->draws[2].material, ground.get());
}

TEST_F(NullRendering, EachSubmeshDrawsWithItsOwnMaterialSlot) {
  auto mesh = std::make_shared<Mesh>();
  // The box becomes slot 0 and the sphere slot 1, matching the order of sharedMaterials.
  mesh->Append(*meshes::Box(), Mat4(1), true);
  mesh->Append(*meshes::Sphere(), Mat4(1), true);
  auto red = MakeMaterial({1, 0, 0, 1});
  MeshRenderer* r = Add({0, 0, 10}, grey_, mesh);
  r->sharedMaterials.push_back(red);
  // A second object with the same mesh and materials shows that batching works per slot: two draws
  // with two instances each, not four draws.
  Add({1, 0, 10}, grey_, mesh)->sharedMaterials.push_back(red);
  renderer_->RenderFrame();
  ASSERT_EQ(null_->draws.size(), 2u);
  EXPECT_EQ(DrawsOf(grey_.get()), 1);
  EXPECT_EQ(DrawsOf(red.get()), 1);
  EXPECT_EQ(null_->draws[0].count, 2);
}

TEST_F(NullRendering, AColourWrittenToASharedMaterialReachesEveryUserButAnInstanceIsPrivate) {
  MeshRenderer* a = Add({0, 0, 10}, grey_);
  MeshRenderer* b = Add({1, 0, 10}, grey_);
  // sharedMaterial hands out the material itself, so the change shows through b as well.
  a->sharedMaterial()->SetColor(Color::Red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::Red());
  // material gives this renderer its own copy and puts it in the slot, which is why a's
  // sharedMaterial differs from b's afterwards.
  a->material()->SetColor(Color::Green());
  EXPECT_EQ(a->material()->color(), Color::Green());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::Red());
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
}

TEST_F(NullRendering, TheSunsShadowPassRunsOnlyWhenQualityAndLightBothAskForIt) {
  Add({0, 0, 10}, grey_);
  SceneObject* sunObject = world_.CreateObject("Sun");
  sunObject->transform().SetLocalEulerAngles({50, 30, 0});
  Light* sun = sunObject->AddComponent<Light>();
  // Level 0 switches shadows off whatever the light asks, level 1 allows hard ones at best, and
  // level 2 follows the light.
  struct Case {
    int level;
    LightShadows light;
    int passes;
  } cases[] = {{0, LightShadows::Soft, 0}, {1, LightShadows::Soft, 1}, {2, LightShadows::Soft, 1},
               {2, LightShadows::None, 0}, {2, LightShadows::Hard, 1}};
  for (const Case& c : cases) {
    renderer_->quality().SetLevel(c.level);
    sun->shadows = c.light;
    renderer_->RenderFrame();
    EXPECT_EQ(null_->shadowPasses, c.passes) << "quality " << c.level;
    // For level 1 with a soft light one pass runs, and the level limits the result to Hard. For
    // level 2 with the same light neither condition holds, so Soft remains.
    const ShadowQuality expected = c.passes == 0 ? ShadowQuality::None
                                   : c.light == LightShadows::Hard || c.level == 1 ? ShadowQuality::Hard
                                                                                   : ShadowQuality::Soft;
    // The camera pass must be told the same kind of shadow that the shadow pass was run for.
    EXPECT_EQ(null_->passUniforms[0].shadows, expected) << "quality " << c.level;
  }
}

TEST_F(NullRendering, RenderTextureCamerasDrawFirstThenScreenCamerasByDepth) {
  camera_->depth = 5;
  SceneObject* o1 = world_.CreateObject("Back");
  auto* back = o1->AddComponent<Camera>();
  back->depth = -3;
  back->rect = {0, 0, 0.5f, 0.5f};
  SceneObject* o2 = world_.CreateObject("Monitor");
  auto* monitor = o2->AddComponent<Camera>();
  // The highest depth of the three, yet this camera goes first: its texture must be ready before a
  // screen camera can show it. Depth then orders the screen cameras, -3 before 5.
  monitor->depth = 10;
  monitor->targetTexture = Texture::RenderTarget(64, 32);
  renderer_->screen().width = 800;
  renderer_->screen().height = 600;
  renderer_->RenderFrame();
  ASSERT_EQ(null_->passes.size(), 3u);
  EXPECT_EQ(null_->passes[0].target, monitor->targetTexture);
  EXPECT_EQ(null_->passes[0].width, 64);
  EXPECT_EQ(null_->passes[1].width, 400) << "the half-size viewport of the depth -3 camera";
  EXPECT_EQ(null_->passes[1].height, 300);
  EXPECT_EQ(null_->passes[2].width, 800);
  // The added cameras have no MainCamera tag, so they do not take over that role.
  EXPECT_EQ(renderer_->mainCamera(), camera_);
}

// At a render scale the screen's cameras draw a smaller picture, viewports and the projection's shape kept; render
// textures keep their own size and the overlay the window's.
TEST_F(NullRendering, AtARenderScaleScreenCamerasDrawASmallerPictureOfTheSameShape) {
  struct Case {
    float scaleX, scaleY;
    int sceneW, sceneH;
  };
  const Case cases[] = {{1, 1, 800, 600}, {0.5f, 0.5f, 400, 300}, {0.75f, 0.5f, 600, 300}, {0.01f, 2, 200, 600}};
  camera_->rect = {0.5f, 0, 0.5f, 1};
  SceneObject* o = world_.CreateObject("Monitor");
  auto* monitor = o->AddComponent<Camera>();
  monitor->targetTexture = Texture::RenderTarget(64, 32);
  renderer_->screen().width = 800;
  renderer_->screen().height = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scaleX) + " x " + std::to_string(c.scaleY));
    renderer_->screen().renderScaleX = c.scaleX;
    renderer_->screen().renderScaleY = c.scaleY;
    renderer_->RenderFrame();
    EXPECT_EQ(null_->width, 800);
    EXPECT_EQ(null_->sceneWidth, c.sceneW);
    EXPECT_EQ(null_->sceneHeight, c.sceneH);
    ASSERT_EQ(null_->passes.size(), 2u);
    // The monitor's texture already holds a picture from the first frame on: it is drawn after the screen.
    const std::size_t screen = null_->passes[0].target ? 1 : 0;
    EXPECT_EQ(null_->passes[1 - screen].width, 64) << "a render texture keeps its size";
    EXPECT_EQ(null_->passes[screen].x, c.sceneW / 2) << "the right half of the picture";
    EXPECT_EQ(null_->passes[screen].width, c.sceneW / 2);
    EXPECT_EQ(null_->passes[screen].height, c.sceneH);
    // The projection is that of the half window the picture is stretched over (400 x 600), at every scale.
    const Mat4& p = null_->passUniforms[screen].projection;
    EXPECT_NEAR(p[1][1] / p[0][0], 400.0f / 600.0f, 1e-4f);
  }
}

// The sky is drawn only where the camera looks up or not far down; everything else is cleared to its colour there.
TEST_F(NullRendering, TheSkyCoversOnlyTheScreenAboveItsCutAndTheRestIsClearedToItsColour) {
  struct Case {
    const char* view;
    float pitch;  // degrees down
    bool drawn;
    bool wholeScreen;
  };
  const Case cases[] = {{"ahead", 0, true, false},
                        {"down at the car", 20, true, false},
                        {"up", -40, true, true},
                        {"straight down", 90, false, false}};
  renderer_->screen().width = 800;
  renderer_->screen().height = 450;
  camera_->fieldOfView = 60;
  camera_->farClipPlane = 600;
  camera_->transform().SetLocalPosition({3, 2, -5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    camera_->transform().SetLocalEulerAngles({c.pitch, 30, 0});
    renderer_->RenderFrame();
    ASSERT_EQ(null_->passes.size(), 1u);
    EXPECT_TRUE(null_->passes[0].clearColor);
    EXPECT_EQ(null_->skyDraws, c.drawn ? 1 : 0);
    if (!c.drawn) continue;
    const SkyParams& sky = null_->lastSky;
    ASSERT_GE(sky.outlineCount, 3);
    // Every direction above the cut lies inside the outline (a convex polygon); looking ahead, the ground in
    // front of the camera does not.
    const Mat4 inv = glm::inverse(null_->passUniforms[0].viewProjection);
    auto inside = [&](Vec2 p) {
      float sign = 0;
      for (int i = 0; i < sky.outlineCount; ++i) {
        const Vec2 a = sky.outline[i], b = sky.outline[(i + 1) % sky.outlineCount];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-5f) continue;
        if (sign == 0) sign = cross;
        if (cross * sign < 0) return false;
      }
      return true;
    };
    int outside = 0;
    for (float x = -1; x <= 1.001f; x += 0.25f) {
      for (float y = -1; y <= 1.001f; y += 0.25f) {
        const Vec4 far = inv * Vec4(x, y, 1, 1);
        const Vec3 dir = glm::normalize(Vec3(far) / far.w - Vec3(3, 2, -5));
        if (dir.y > -sky.cut) {
          EXPECT_TRUE(inside({x, y})) << x << ", " << y;
        } else {
          outside += inside({x, y}) ? 0 : 1;
        }
      }
    }
    EXPECT_EQ(sky.outlineCount == 4 && outside == 0, c.wholeScreen);
    if (!c.wholeScreen) {
      EXPECT_GT(outside, 0);
    }
  }
  // The naive renderer's sky fills the whole screen, looking straight down too, and nothing clears under it.
  renderer_->options().skyCut = false;
  renderer_->RenderFrame();
  EXPECT_EQ(null_->skyDraws, 1);
  EXPECT_EQ(null_->lastSky.outlineCount, 0);
  EXPECT_FALSE(null_->passes[0].clearColor);
}

TEST_F(NullRendering, WithoutAScreenCameraTheScreenIsStillClearedForTheOverlay) {
  // Sends the only camera to a texture, which leaves no camera that would clear the screen.
  camera_->targetTexture = Texture::RenderTarget(32, 32);
  renderer_->screen().width = 640;
  renderer_->screen().height = 480;
  renderer_->RenderFrame();
  // One pass clears the screen and the other belongs to the camera; the clearing pass comes first
  // here.
  ASSERT_EQ(null_->passes.size(), 2u);
  EXPECT_EQ(null_->passes[0].target, nullptr);
  EXPECT_TRUE(null_->passes[0].clearColor);
  EXPECT_EQ(null_->passes[0].width, 640);
  EXPECT_EQ(null_->passes[1].target, camera_->targetTexture);
}

TEST_F(NullRendering, OverlayDrawersRunInOrderAndCanBeRemoved) {
  std::vector<int> calls;
  renderer_->AddOverlayDrawer(2, [&](OverlayContext&) { calls.push_back(2); });
  const int id = renderer_->AddOverlayDrawer(1, [&](OverlayContext&) { calls.push_back(1); });
  // Shares order 2 with the first drawer. Equal orders keep the order in which they were added, so
  // 2 is logged before 3.
  renderer_->AddOverlayDrawer(2, [&](OverlayContext&) { calls.push_back(3); });
  renderer_->RenderFrame();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  calls.clear();
  renderer_->RemoveOverlayDrawer(id);
  renderer_->RenderFrame();
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST_F(NullRendering, TheFrameLoopRendersAtItsRenderPhaseUnlessToldNotTo) {
  Add({0, 0, 10}, grey_);
  world_.Tick(1.0f / 60);
  EXPECT_EQ(null_->draws.size(), 1u);
  renderer_->autoRender = false;
  null_->BeginFrame(0, 0, 0, 0, 0);  // forget the last frame
  world_.Tick(1.0f / 60);
  EXPECT_TRUE(null_->draws.empty());
}

// The lines are given no material of their own, so they fall into the same group and their points
// go into one draw.
TEST_F(NullRendering, LinesBatchByMaterialIntoOneDynamicDraw) {
  for (int i = 0; i < 3; ++i) {
    auto* line = world_.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 5}, {1, 0, 5}, {2, 1, 5}};
  }
  renderer_->RenderFrame();
  EXPECT_EQ(null_->dynamicDraws.size(), 1u);
}

// The system cannot count on being told of a component's creation, so Install has to pick up what
// the world already holds.
TEST_F(NullRendering, ComponentsMadeBeforeTheSystemAreFoundWhenItIsInstalled) {
  World other;
  auto* r = other.CreateObject("Early")->AddComponent<MeshRenderer>();
  r->mesh = cube_;
  r->sharedMaterials = {grey_};
  SceneObject* eye = other.CreateObject("Cam");
  // The cube stays at the origin, so the camera moves back to have it in front.
  eye->transform().SetLocalPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  auto backend = std::make_unique<NullBackend>();
  NullBackend* null = backend.get();
  RenderSystem::Install(other, std::move(backend)).RenderFrame();
  EXPECT_EQ(null->draws.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The showcase through the null backend: the scene files load without a display, and batching holds up.
TEST(NullShowcase, LoadsHeadlessAndBatchesIntoFarFewerDrawsThanItHasObjects) {
  World world;
  auto backend = std::make_unique<NullBackend>();
  NullBackend* null = backend.get();
  RenderSystem& renderer = RenderSystem::Install(world, std::move(backend));
  std::string error;
  ASSERT_TRUE(LoadShowcase(world, PARKWELL_SOURCE_DIR "/assets", &error)) << error;
  world.Tick(1.0f / 60);
  // Copied out because the second render replaces the statistics.
  const int ours = renderer.lastStats().drawCalls;
  const int instances = renderer.lastStats().instances;
  // Guards the ratio below, which would say little about a nearly empty scene. With 240 instances,
  // for example, there must be fewer than 60 draws.
  EXPECT_GT(instances, 200);
  EXPECT_LT(ours, instances / 4);
  EXPECT_EQ(null->shadowPasses, 1);
  EXPECT_EQ(null->passes.size(), 2u) << "the top-down camera and the main camera";
  renderer.options() = {false, false};
  renderer.RenderFrame();
  // Compares the same scene without batching, so the gain is measured and not just assumed from
  // the first count.
  EXPECT_GT(renderer.lastStats().drawCalls, 4 * ours);
}

}  // namespace
}  // namespace engine
