// The autopilot's run of one level, shared by the demo (--autopilot) and the benchmark mode.
#pragma once

#include "app/App.h"
#include "engine/core/Ref.h"
#include "game/autopilot/Autopilot.h"

namespace parkwell::app {

// The headless and benchmark frame time: 60 frames a second of game time, whatever the wall clock does.
constexpr float kFrameTime = 1.0f / 60.0f;

// The autopilot drives the loaded level until a win or failure, or until the time is up.
class AutopilotRun {
 public:
  AutopilotRun(engine::World& world, const Options& options);

  // After a frame: true while the run goes on.
  bool Going();
  // Prints the outcome line; the exit code: 0 on a win that was saved, 5 on a win that could not be.
  int Report() const;

 private:
  // From now: --frames when given (from the start); else the level's time limit and a minute more, or five
  // minutes without a limit.
  double LimitSeconds() const;

  engine::World& world_;
  const Options& options_;
  engine::Ref<parkwell::Autopilot> pilot_;
  double limit_ = -1;
  const engine::SceneObject* level_ = nullptr;  // the level the limit was counted for
};

}  // namespace parkwell::app
