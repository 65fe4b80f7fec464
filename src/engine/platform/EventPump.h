// Turns SDL events into the world's input state and notices: keys (our own key state, since pushed events do not
// reach SDL's keyboard state), the mouse as pointer and as a touch, fingers as multi-touch, game controllers, text,
// the device's tilt (a real accelerometer or the virtual one), focus, low memory and quit.
#pragma once

#include "engine/core/Input.h"
#include "engine/platform/TiltSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class World;
struct Screen;

class EventPump {
 public:
  // The finger id the left mouse button uses when it stands in for a touch.
  static constexpr int kMouseFingerId = 1000;

  explicit EventPump(World& world);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Reads every waiting event and moves the virtual tilt device. Call once per frame before World::Tick.
  void Pump(Screen* screen);
  // One event (what Pump does with each).
  void Handle(const SDL_Event& event, Screen* screen);

  bool mouseAsTouch = true;
  // Drawable pixels per window point along x and y. SDL reports the mouse in points, while the screen, the UI and
  // fingers are measured in pixels; on a scaled (HiDPI) display the two differ. The runner keeps it with the window.
  Vec2 pixelsPerPoint{1, 1};
  // Called for window size changes (drawable pixels); the runner keeps the screen size with it.
  std::function<void()> onResize;

  static Key TranslateKey(int scancode);
  const TiltSource& tilt() const { return tilt_; }

 private:
  struct ControllerDeleter {
    void operator()(_SDL_GameController* c) const;
  };
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instanceId);
  void FlushDeferred();

  World& world_;
  Input& input_;
  std::vector<std::unique_ptr<_SDL_GameController, ControllerDeleter>> controllers_;
  // Touches that ended in the same frame they began: the end is held back one frame so the press is seen.
  std::vector<Touch> deferredEnds_;
  bool controllerInit_ = false;
  TiltSource tilt_;
};

}  // namespace engine
