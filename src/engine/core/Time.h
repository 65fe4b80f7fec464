// The clock of a world. Tests and the headless runner feed it a fixed frame time; only the platform's frame
// timer reads the wall clock.
#pragma once

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled; inside FixedUpdate it is fixedDeltaTime
  float unscaledDeltaTime = 0;
  float realDeltaTime = 0;      // the frame's real time as the platform measured it, before any limit
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame never asks for more simulated time than this
  double time = 0;                  // scaled seconds since start; inside FixedUpdate, fixedTime
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;  // real seconds, unclamped
  int frameCount = 0;
  bool inFixedTimeStep = false;
};

}  // namespace engine
