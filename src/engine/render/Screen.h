// The screen the game draws on: its current size in pixels and what the game asked of it. The platform's window
// fills in the size every frame and carries out requests (resolution, full screen).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Screen {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  float dpi = 96;

  // The share of the width and of the height at which the cameras draw the world onto the screen: below 1 they
  // draw a smaller picture that is stretched over the window, while the UI is still drawn at the window's full
  // size. On a software rasteriser the world's pixels are most of a frame's cost.
  float renderScaleX = 1, renderScaleY = 1;
  static constexpr float kMinRenderScale = 0.25f;

  void SetRenderScale(float scale) { renderScaleX = renderScaleY = scale; }
  // Draws the world at `w` x `h` pixels (at most the window's size); kept as shares of the window's size, so a
  // window resized later keeps the same render scale.
  void SetRenderResolution(int w, int h) {
    renderScaleX = static_cast<float>(w) / static_cast<float>(std::max(width, 1));
    renderScaleY = static_cast<float>(h) / static_cast<float>(std::max(height, 1));
  }
  // The size of the picture the screen's cameras draw, in pixels.
  int RenderWidth() const { return Scaled(width, renderScaleX); }
  int RenderHeight() const { return Scaled(height, renderScaleY); }

  // A resolution change asked for by the game; the window applies it and clears the flag.
  bool resolutionRequested = false;
  int requestedWidth = 0, requestedHeight = 0;
  bool requestedFullScreen = false;

  void SetResolution(int w, int h, bool full) {
    resolutionRequested = true;
    requestedWidth = w;
    requestedHeight = h;
    requestedFullScreen = full;
  }

 private:
  static int Scaled(int size, float scale) {
    const float share = std::clamp(scale, kMinRenderScale, 1.0f);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * share)));
  }
};

}  // namespace engine
