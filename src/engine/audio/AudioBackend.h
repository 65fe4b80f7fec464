// Where the mixed sound goes: the sound device, nowhere, or a recording for tests. A backend pulls the mixer
// on its own schedule; Pump lets the headless ones keep voices moving in step with the game's clock.
#pragma once

#include <string_view>

namespace engine {

class Mixer;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts pulling the mixer, which outlives the backend's use of it (until Stop).
  virtual void Start(Mixer& mixer) = 0;
  virtual void Stop() = 0;
  // Game time passed, called once a frame from the main thread. Device backends ignore it.
  virtual void Pump(double seconds) {}
  virtual std::string_view name() const = 0;
};

}  // namespace engine
