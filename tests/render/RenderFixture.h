// A real window with the GL backend and a world to fill, for tests that check rendered pixels under Xvfb.
#pragma once

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

struct Pixel {
  int r, g, b;
  int Luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override;
  void TearDown() override;

  // An object with a mesh renderer.
  SceneObject* AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                       Vec3 euler = {0, 0, 0}, Vec3 scale = {1, 1, 1});
  // The usual test stage: a camera at (0, 3, -10) looking at the origin, a sun from the upper left behind the
  // camera, and a grey ground plane 40 m across.
  Camera* AddStage(bool ground = true);

  // Renders one frame and reads it back.
  void Render();
  Pixel At(int x, int y) const;  // origin top left
  Pixel At(Vec3 world) const;    // where a world point lands on screen
  // Writes the last frame to build/render-shots/<name>.png, for looking at.
  void Keep(const std::string& name) const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  Light* sun_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::testing
