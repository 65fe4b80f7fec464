// The game's window: an SDL2 window with an OpenGL 3.3 core context (double buffered, 24-bit depth), resizable,
// with a full-screen toggle and vsync where the display supports it.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Parkwell";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullScreen = false;
  bool vsync = true;
  int msaaSamples = 0;  // samples of the window's own buffer; the renderer's MSAA uses its own target instead
  bool hidden = false;
  std::string icon;  // a PNG shown as the window's icon; a file that cannot be read is logged and the window opens without
};

class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SwapBuffers();
  // Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  // Drawable pixels per window point along x and y: 1 on an unscaled display, 2 on a doubled one.
  float pixelsPerPointX() const;
  float pixelsPerPointY() const;
  void SetSize(int width, int height);

  bool fullScreen() const { return fullScreen_; }
  bool hasIcon() const { return hasIcon_; }
  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen_); }

  // False when the driver cannot sync to the display (Xvfb): the runner's frame limiter paces frames then.
  bool SetVSync(bool on);
  bool vsyncActive() const { return vsyncActive_; }

  SDL_Window* sdl() const { return window_.get(); }
  std::uint32_t id() const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };
  struct ContextDeleter {
    void operator()(void* context) const;
  };
  Window() = default;

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  void SetIcon(const std::string& path);

  bool fullScreen_ = false;
  bool hasIcon_ = false;
  bool vsyncActive_ = false;
  bool videoInit_ = false;
};

}  // namespace engine
