// The screen the game draws on: its current size in pixels and what the game asked of it. The platform's window
// fills in the size every frame and carries out requests (resolution, full screen).
#pragma once

namespace engine {

struct Screen {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  float dpi = 96;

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
};

}  // namespace engine
