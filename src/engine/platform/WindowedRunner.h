// Runs a world in the window until it asks to quit: events, tick, present, pace. F12 saves a screenshot into the
// folder it is given; F11 and Alt+Enter toggle full screen.
#pragma once

#include "engine/platform/EventPump.h"
#include "engine/platform/FrameTimer.h"

#include <filesystem>
#include <string>

namespace engine {

class RenderSystem;
class Window;
class World;

struct RunnerOptions {
  std::filesystem::path screenshotFolder;  // where F12 saves; empty: the working folder
  int maxFrames = 0;                        // stop after this many frames (0: until quit)
  std::filesystem::path controllerMappings;  // the player's own gamecontrollerdb.txt (need not exist)
  // A benchmark's frames: each advances the world by this much game time (0: the real time that passed), and
  // none waits for the frame limiter, so the same run is measured every time as fast as it goes.
  float fixedFrameTime = 0;
};

class WindowedRunner {
 public:
  WindowedRunner(World& world, Window& window, RenderSystem& renderer, RunnerOptions options = {});

  // Frames until the world requests quit (or maxFrames). Returns the number of frames run.
  int Run();
  // One frame. False once the world wants to quit.
  bool Step();

  EventPump& events() { return pump_; }
  // The file the last F12 wrote, for the game to mention.
  const std::string& lastScreenshot() const { return lastScreenshot_; }
  std::string SaveScreenshotNow();

 private:
  void SyncScreen();
  void ApplyRequests();

  World& world_;
  Window& window_;
  RenderSystem& renderer_;
  RunnerOptions options_;
  EventPump pump_;
  FrameTimer timer_;
  int frames_ = 0;
  int appliedVSync_ = -1;
  int shots_ = 0;
  std::string lastScreenshot_;
};

// Ticks a world with a fixed frame time and no window (the null backend draws, if a render system is there).
int RunHeadless(World& world, int frames, float frameTime = 1.0f / 60.0f);

}  // namespace engine
