// A system is an engine service that takes part in the frame loop: physics steps, animation, UI layout,
// rendering, audio. Systems run in ascending `order` within each phase.
#pragma once

namespace engine {

class World;
class Object;

class System {
 public:
  virtual ~System() = default;
  virtual void OnFrameStart(World& world) {}   // before anything else of the frame: device input
  virtual void OnFixedStep(World& world) {}    // after the FixedUpdate hooks of each fixed step
  virtual void OnAfterFixedSteps(World& world) {}
  virtual void OnAfterUpdate(World& world) {}  // after Update, before timed sequences resume
  virtual void OnLateFrame(World& world) {}    // after LateUpdate: animation, UI layout
  virtual void OnRender(World& world) {}
  virtual void OnEndOfFrame(World& world) {}   // after destroys and scene switches
  virtual void OnFocus(World& world, bool focused) {}
};

}  // namespace engine
