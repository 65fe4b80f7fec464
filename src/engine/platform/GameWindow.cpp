// Display set-up for windowed and headless runs.
#include "engine/platform/GameWindow.h"

#include "engine/core/World.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Opens the window first, since the GL backend needs the context it makes current, then hands the
// backend to the world's render system and fills in the screen state. Headless runs take the same
// install path with a null backend and a size from the caller.
GameWindow OpenGameWindow(World& world, const WindowOptions& options, std::string& error) {
  GameWindow result;
  result.window = Window::Create(options, error);
  if (!result.window) return result;
  auto backend = std::make_unique<GlBackend>();
  if (!backend->ok()) {
    error = "renderer: " + backend->error();
    result.window.reset();
    return result;
  }
  result.renderer = &RenderSystem::Install(world, std::move(backend));
  // Pixels, not options.width and height: 1280x720 at double scale gives 2560x1440.
  result.renderer->screen().width = result.window->drawableWidth();
  result.renderer->screen().height = result.window->drawableHeight();
  result.renderer->screen().fullScreen = result.window->fullScreen();
  result.renderer->quality().vSyncCount = options.vsync ? 1 : 0;
  return result;
}

RenderSystem& InstallHeadlessRenderer(World& world, int width, int height) {
  RenderSystem& renderer = RenderSystem::Install(world, std::make_unique<NullBackend>());
  renderer.screen().width = width;
  renderer.screen().height = height;
  return renderer;
}

}  // namespace engine
