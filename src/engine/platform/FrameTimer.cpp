// Frame timing: coarse sleep, then a short spin for the last millisecond (sleep overshoots by up to a tick).
#include "engine/platform/FrameTimer.h"

#include <thread>

namespace engine {

FrameTimer::FrameTimer() : start_(Clock::now()), last_(start_), nextFrame_(start_) {}

float FrameTimer::Lap() {
  const Clock::time_point now = Clock::now();
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

void FrameTimer::Wait(int targetFps) {
  if (targetFps <= 0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  nextFrame_ += period;
  const Clock::time_point now = Clock::now();
  if (nextFrame_ < now - period) nextFrame_ = now;  // far behind (a long frame): do not rush to catch up
  if (nextFrame_ <= now) return;
  const auto coarse = nextFrame_ - std::chrono::milliseconds(1);
  if (coarse > now) std::this_thread::sleep_until(coarse);
  while (Clock::now() < nextFrame_) std::this_thread::yield();
}

double FrameTimer::elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

}  // namespace engine
