// The render test window and its helpers.
#include "RenderFixture.h"

#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace engine::testing {

// The window comes first because the GL backend needs its context. The world then takes the
// renderer, and renderer_ is a plain pointer to it.
void RenderFixture::SetUp() {
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.resizable = false;
  options.vsync = false;
  std::string error;
  window_ = Window::Create(options, error);
  // Skips the test body too, so machines without a display don't report failures.
  if (!window_) GTEST_SKIP() << "no display: " << error;
  world_ = std::make_unique<World>();
  auto backend = std::make_unique<GlBackend>();
  ASSERT_TRUE(backend->ok()) << backend->error();
  renderer_ = &RenderSystem::Install(*world_, std::move(backend));
  // The drawable size can differ from the requested window size on high-density displays.
  renderer_->screen().width = window_->drawableWidth();
  renderer_->screen().height = window_->drawableHeight();
}

void RenderFixture::TearDown() {
  // The world goes while the window still exists, the reverse of SetUp.
  world_.reset();
  window_.reset();
}

SceneObject* RenderFixture::AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                                    Vec3 euler, Vec3 scale) {
  SceneObject* o = world_->CreateObject(name);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterials = {std::move(material)};
  return o;
}

Camera* RenderFixture::AddStage(bool ground) {
  SceneObject* cam = world_->CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0, 3, -10});
  // LookAt works from the current position, so the position is set first.
  cam->transform().LookAt({0, 0.5f, 0});
  camera_ = cam->AddComponent<Camera>();
  SceneObject* sunObject = world_->CreateObject("Sun");
  sunObject->transform().SetLocalEulerAngles({50, 30, 0});
  sun_ = sunObject->AddComponent<Light>();
  sun_->intensity = 1.1f;
  if (ground) AddMesh("Ground", meshes::Plane({40, 40}), MakeMaterial({0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
  return camera_;
}

void RenderFixture::Render() {
  renderer_->RenderFrame();
  // Read before the swap, because the back buffer's contents are undefined after it. This also
  // sets the size that At and Keep use, so both need a Render first.
  ASSERT_TRUE(renderer_->ReadFrame(pixels_, width_, height_));
  window_->SwapBuffers();
}

Pixel RenderFixture::At(int x, int y) const {
  // Four bytes per pixel, rows from the top: at width 320, pixel (10, 2) starts at (2 x 320 + 10)
  // x 4 = 2600.
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

Pixel RenderFixture::At(Vec3 world) const {
  const Vec3 s = camera_->WorldToScreenPoint(world, width_, height_);
  const int x = std::clamp(static_cast<int>(s.x), 0, width_ - 1);
  // Screen points count y from the bottom and the pixels from the top: at height 240, y = 0
  // becomes row 239. A point off the screen gives the nearest edge pixel.
  const int y = std::clamp(height_ - 1 - static_cast<int>(s.y), 0, height_ - 1);
  return At(x, y);
}

void RenderFixture::Keep(const std::string& name) const {
  std::filesystem::create_directories("build-render-shots");
  std::vector<std::uint8_t> opaque = pixels_;
  // Sets each alpha byte in the copy, so blended areas don't look see-through in the saved
  // picture.
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  WritePng("build-render-shots/" + name + ".png", width_, height_, opaque);
}

}  // namespace engine::testing
