// The windowed frame loop.
#include "engine/platform/WindowedRunner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ControllerMappings.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {

WindowedRunner::WindowedRunner(World& world, Window& window, RenderSystem& renderer, RunnerOptions options)
    : world_(world), window_(window), renderer_(renderer), options_(std::move(options)), pump_(world) {
  pump_.onResize = [this] { SyncScreen(); };
  // Before the first events: a pad already plugged in is opened with the player's mapping.
  if (!options_.controllerMappings.empty()) AddControllerMappings(options_.controllerMappings);
  SyncScreen();
}

void WindowedRunner::SyncScreen() {
  Screen& s = renderer_.screen();
  s.width = window_.drawableWidth();
  s.height = window_.drawableHeight();
  s.fullScreen = window_.fullScreen();
  pump_.pixelsPerPoint = {window_.pixelsPerPointX(), window_.pixelsPerPointY()};
}

void WindowedRunner::ApplyRequests() {
  Screen& s = renderer_.screen();
  if (s.resolutionRequested) {
    s.resolutionRequested = false;
    if (s.requestedFullScreen != window_.fullScreen()) window_.SetFullScreen(s.requestedFullScreen);
    if (!window_.fullScreen()) window_.SetSize(s.requestedWidth, s.requestedHeight);
  }
  const int wantVSync = renderer_.quality().vSyncCount > 0 && options_.fixedFrameTime <= 0 ? 1 : 0;
  if (wantVSync != appliedVSync_) {
    window_.SetVSync(wantVSync == 1);
    appliedVSync_ = wantVSync;
  }
  SyncScreen();
}

std::string WindowedRunner::SaveScreenshotNow() {
  std::error_code ec;
  if (!options_.screenshotFolder.empty()) std::filesystem::create_directories(options_.screenshotFolder, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The counter keeps names apart when two shots fall within one second.
  const std::string name = std::string("parkwell-") + stamp + "-" + std::to_string(++shots_) + ".png";
  const std::string path = (options_.screenshotFolder / name).string();
  std::string error;
  if (!SaveFrame(renderer_, path, &error)) {
    log::Error("{}", error);
    return {};
  }
  log::Info("screenshot saved to {}", path);
  lastScreenshot_ = path;
  return path;
}

bool WindowedRunner::Step() {
  ApplyRequests();
  pump_.Pump(&renderer_.screen());
  const Input& in = world_.input();
  const bool alt = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt);
  if (in.GetKeyDown(Key::F11) || (alt && in.GetKeyDown(Key::Return))) {
    window_.ToggleFullScreen();
    SyncScreen();
  }
  const bool screenshot = in.GetKeyDown(Key::F12);  // read before the tick clears the edge
  const float lap = timer_.Lap();
  world_.Tick(options_.fixedFrameTime > 0 ? options_.fixedFrameTime : lap);
  if (screenshot) SaveScreenshotNow();  // the frame is still in the back buffer
  window_.SwapBuffers();
  ++frames_;
  // Vsync paces the frame where it works; otherwise our own limiter keeps to the target rate.
  if (!window_.vsyncActive() && options_.fixedFrameTime <= 0) timer_.Wait(renderer_.quality().targetFrameRate);
  return !world_.quitRequested() && (options_.maxFrames <= 0 || frames_ < options_.maxFrames);
}

// The first frame runs even if quit was already requested.
int WindowedRunner::Run() {
  while (Step()) {
  }
  return frames_;
}

// Unlike Step, this checks for quit before each tick, so it may run none and return 0.
int RunHeadless(World& world, int frames, float frameTime) {
  int n = 0;
  for (; n < frames && !world.quitRequested(); ++n) world.Tick(frameTime);
  return n;
}

}  // namespace engine
