// A test world that draws into a real window, for the tests that take pictures of the game's screens. Game
// tests run with the dummy video driver; these want the display xvfb-run provides, and skip without one.
// Header only: just the tests that link the platform module include it.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/platform/GameWindow.h"
#include "support/Harness.h"

namespace testing_support {

struct PictureWorld {
  engine::GameWindow window;  // first, so the world goes before the window's GL context
  Harness h;
  std::string error;

  // Opens the window over the harness's world and points it at the shipped assets; false (with `error`) when
  // there is no display to open it on.
  bool Open(const engine::WindowOptions& options = {}) {
    unsetenv("SDL_VIDEODRIVER");
    window = engine::OpenGameWindow(h.world(), options, error);
    if (!window.window) return false;
    h.UseAssets(AssetsDir());
    // Pictures are taken at a fixed quality, never at one a first start would measure on the test machine.
    if (!h.prefs().HasKey("QualitySetting")) h.prefs().SetInt("QualitySetting", 0);
    return true;
  }
};

}  // namespace testing_support
