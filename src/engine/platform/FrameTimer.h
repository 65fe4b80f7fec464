// The platform's clock: real time between frames for the world, and a limiter that paces frames to a target rate
// when vsync cannot (Xvfb has no swap interval).
#pragma once

#include <chrono>

namespace engine {

class FrameTimer {
 public:
  using Clock = std::chrono::steady_clock;

  FrameTimer();
  // Seconds since the previous call (or since construction); the value to pass to World::Tick.
  float Lap();
  // Sleeps until 1/targetFps after the previous Wait returned; no wait for a target of 0 or less.
  void Wait(int targetFps);
  // Seconds since construction.
  double elapsed() const;

 private:
  Clock::time_point start_, last_, nextFrame_;
};

}  // namespace engine
