// The windowed loop: it ticks the world, stops when asked, and F12 saves the frame into the folder it was given.
#include "RenderFixture.h"

#include "engine/platform/GameWindow.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

namespace engine::testing {
namespace {

using WindowedLoop = RenderFixture;

TEST_F(WindowedLoop, F12SavesTheFrameIntoTheScreenshotFolderAndQuitEndsTheLoop) {
  AddStage();
  const auto folder = std::filesystem::temp_directory_path() / ("parkwell-shots-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  RunnerOptions options;
  options.screenshotFolder = folder;
  WindowedRunner runner(*world_, *window_, *renderer_, options);
  renderer_->quality().targetFrameRate = 0;  // no pacing in a test

  ASSERT_TRUE(runner.Step());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F12;
  SDL_PushEvent(&key);
  ASSERT_TRUE(runner.Step());
  ASSERT_FALSE(runner.lastScreenshot().empty());
  EXPECT_TRUE(std::filesystem::exists(runner.lastScreenshot()));
  EXPECT_EQ(std::filesystem::path(runner.lastScreenshot()).parent_path(), folder);
  const TextureLoadResult shot = LoadTextureFile(runner.lastScreenshot());
  ASSERT_NE(shot.texture, nullptr) << shot.error;
  EXPECT_EQ(shot.texture->width(), window_->drawableWidth());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(runner.Step());
  std::filesystem::remove_all(folder);
}

TEST_F(WindowedLoop, RunStopsAfterItsFrameBudget) {
  AddStage();
  renderer_->quality().targetFrameRate = 0;
  RunnerOptions options;
  options.maxFrames = 4;
  WindowedRunner runner(*world_, *window_, *renderer_, options);
  EXPECT_EQ(runner.Run(), 4);
  EXPECT_EQ(world_->time().frameCount, 4);
}

// Does without the fixture, since opening the window and installing the renderer is what it tests.
TEST(GameWindowSetUp, OpensAWindowThatRendersAndScreenshotsAWorld) {
  World world;
  WindowOptions options;
  options.width = 200;
  options.height = 150;
  std::string error;
  GameWindow game = OpenGameWindow(world, options, error);
  if (!game.window) GTEST_SKIP() << "no display: " << error;
  ASSERT_NE(game.renderer, nullptr);
  EXPECT_EQ(game.renderer->screen().width, game.window->drawableWidth());
  SceneObject* eye = world.CreateObject("Camera");
  auto* camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 1, 0, 1};
  world.Tick(1.0f / 60);
  const auto file = std::filesystem::temp_directory_path() / ("parkwell-window-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(SaveScreenshot(world, file.string(), &error)) << error;
  const TextureLoadResult shot = LoadTextureFile(file.string());
  ASSERT_NE(shot.texture, nullptr);
  // Byte 1 is the green channel of the first pixel. Nothing but the clear colour is drawn, so any
  // pixel would do.
  EXPECT_EQ(shot.texture->pixels()[1], 255) << "green";
  std::filesystem::remove(file);
}

TEST(GameWindowSetUp, TheWindowWearsTheShippedIconAndOpensWithoutAnUnreadableOne) {
  const std::string source = PARKWELL_SOURCE_DIR;
  const std::pair<std::string, bool> cases[] = {
      {source + "/packaging/icons/hicolor/64x64/apps/com.parkwell.game.png", true},
      {source + "/packaging/com.parkwell.game.desktop", false},  // not a picture
      {source + "/packaging/no-such-icon.png", false},
  };
  for (const auto& [icon, shown] : cases) {
    SCOPED_TRACE(icon);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.icon = icon;
    std::string error;
    auto window = Window::Create(options, error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    EXPECT_EQ(window->hasIcon(), shown);
  }
}

// Needs no display, so unlike the test above it has no skip.
TEST(GameWindowSetUp, TheHeadlessRendererDrawsNothingAndRefusesScreenshots) {
  World world;
  RenderSystem& renderer = InstallHeadlessRenderer(world, 640, 480);
  EXPECT_TRUE(renderer.backend().isNull());
  world.CreateObject("Camera")->AddComponent<Camera>();
  world.Tick(1.0f / 60);
  std::string error;
  EXPECT_FALSE(SaveScreenshot(world, "/nonexistent/never.png", &error));
  // The path could not be written anyway, so the failure alone proves little. The message must
  // name the null backend as the reason.
  EXPECT_NE(error.find("null"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
