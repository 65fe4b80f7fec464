// One-call set-ups of a world's display: a window with the GL renderer for the game, or the null renderer for
// headless runs (tests, benchmarks, the autopilot), so the command line needs no knowledge of the parts.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

class RenderSystem;
class World;

struct GameWindow {
  std::unique_ptr<Window> window;
  RenderSystem* renderer = nullptr;  // owned by the world
};

// Opens the window, makes the GL backend and installs the render system in `world`, sized to the window. On
// failure (no display, no GL 3.3, a shader that does not compile) the result has no window and `error` says why.
GameWindow OpenGameWindow(World& world, const WindowOptions& options, std::string& error);

// Installs a render system with the null backend: frames run through culling and batching but draw nothing.
RenderSystem& InstallHeadlessRenderer(World& world, int width = 1280, int height = 720);

}  // namespace engine
