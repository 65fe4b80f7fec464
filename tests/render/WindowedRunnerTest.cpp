// The windowed loop: it ticks the world, stops when asked, and F12 saves the frame into the folder it was given.
#include "RenderFixture.h"

#include "engine/platform/WindowedRunner.h"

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
  WindowedRunner runner(*world_, *window_, *renderer_, {folder, 0});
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
  WindowedRunner runner(*world_, *window_, *renderer_, {{}, 4});
  EXPECT_EQ(runner.Run(), 4);
  EXPECT_EQ(world_->time().frameCount, 4);
}

}  // namespace
}  // namespace engine::testing
