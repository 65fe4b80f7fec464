// A backend that plays to nowhere: headless runs use it. Its mixer is silent but still runs as game time passes,
// so voices end when they would have ended on a device and "is playing" means the same thing everywhere, while
// no clip is ever synthesized or read.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePacer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  void Start(Mixer& mixer) override;
  void Stop() override { mixer_ = nullptr; }
  void Pump(double seconds) override;
  std::string_view name() const override { return "null"; }

 private:
  Mixer* mixer_ = nullptr;
  FramePacer pacer_{48000};
  std::vector<float> scratch_;
};

}  // namespace engine
