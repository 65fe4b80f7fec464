// A backend for tests: mixes only when asked and hands back the samples, so what the game played can be
// checked without a device and without timing noise. It also logs the name of every clip started.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePacer.h"

namespace engine {

class RecordingBackend final : public AudioBackend {
 public:
  // Pumped game time is mixed and kept, the last `keepSeconds` of it at least (older samples are dropped).
  explicit RecordingBackend(double keepSeconds = 60);

  void Start(Mixer& mixer) override;
  void Stop() override;
  void Pump(double seconds) override;
  std::string_view name() const override { return "recording"; }

  // Mixes the next `seconds` of sound (interleaved stereo) and returns it; it is not added to recorded().
  std::vector<float> Render(double seconds);
  // What Pump mixed so far (interleaved stereo).
  const std::vector<float>& recorded() const { return recorded_; }
  // Names of the clips started, oldest first.
  const std::vector<std::string>& playedClips() const { return played_; }
  void Clear();

 private:
  Mixer* mixer_ = nullptr;
  FramePacer pacer_{48000};
  double keepSeconds_;
  std::size_t keepSamples_ = 0;
  std::vector<float> recorded_;
  std::vector<std::string> played_;
};

}  // namespace engine
