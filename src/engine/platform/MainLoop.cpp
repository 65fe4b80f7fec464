#include "engine/platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/WebPlatform.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
};

void RunOneFrame(void* data) {
  auto* loop = static_cast<Loop*>(data);
  const bool going = loop->frame();
  web::AfterFrame();
  if (going) return;
  emscripten_cancel_main_loop();
  loop->finished();
  web::AfterFrame();
  // The loop and what its frames use stay alive: the page still shows the last frame and its calls (the stored
  // settings) still read the game. The tab's end frees it all.
}

}  // namespace

void RunMainLoop(std::function<bool()> frame, std::function<void()> finished) {
  // Paced by the browser's animation frames (0 frames per second asks for exactly that); the call returns.
  emscripten_set_main_loop_arg(RunOneFrame, new Loop{std::move(frame), std::move(finished)}, 0, false);
}

#else

void RunMainLoop(std::function<bool()> frame, std::function<void()> finished) {
  while (frame()) {
  }
  finished();
}

#endif

}  // namespace engine
