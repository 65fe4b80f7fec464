// SDL window and GL context creation.
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <vector>

namespace engine {

// Owns an SDL window and its GL context behind a thin set of calls. Create builds the object step
// by step and returns null at the first step that fails, leaving the destructor to undo what was
// already done. The handles are released through the unique_ptr deleters below.
void Window::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Window::ContextDeleter::operator()(void* context) const { SDL_GL_DeleteContext(context); }

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("window: cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->videoInit_ = true;
#ifdef __EMSCRIPTEN__
  // The browser's WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples > 1 ? options.msaaSamples : 0);
  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
  if (!window->window_) {
    error = std::string("window: cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_.reset(SDL_GL_CreateContext(window->window_.get()));
  if (!window->context_) {
    error = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_.get(), window->context_.get());
  if (!options.icon.empty()) window->SetIcon(options.icon);
  window->SetVSync(options.vsync);
  if (options.fullScreen) window->SetFullScreen(true);
  return window;
}

void Window::SetIcon(const std::string& path) {
  const TextureLoadResult image = LoadTextureFile(path);
  if (!image.texture) {
    log::Warn("window: no icon: {}", image.error);
    return;
  }
  const Texture& t = *image.texture;
  // SDL copies the pixels, so the surface only borrows them for the call.
  std::vector<std::uint8_t> pixels = t.pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), t.width(), t.height(), 32, t.width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Warn("window: no icon from {}: {}", path, SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_.get(), surface);
  SDL_FreeSurface(surface);
  hasIcon_ = true;
}

// Members would be destroyed only after this body, so the resets are explicit: the context goes
// before its window, and both before video shuts down.
Window::~Window() {
  context_.reset();
  window_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_.get()); }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return h;
}

float Window::pixelsPerPointX() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

float Window::pixelsPerPointY() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return h > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(h) : 1.0f;
}

void Window::SetSize(int width, int height) {
  if (width > 0 && height > 0) SDL_SetWindowSize(window_.get(), width, height);
}

// The flag changes only when SDL accepts the switch, so after a refusal ToggleFullScreen tries the
// same change again.
void Window::SetFullScreen(bool on) {
  // Desktop full screen: no mode switch, which also works under Xvfb.
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

// Returns whether the request took effect. Turning vsync off returns true without checking SDL's
// answer.
bool Window::SetVSync(bool on) {
  vsyncActive_ = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!on) SDL_GL_SetSwapInterval(0);
  return vsyncActive_ == on;
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_.get()); }

}  // namespace engine
