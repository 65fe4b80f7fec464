// NullAudioBackend: mixes into a scratch buffer and drops it.
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {
constexpr int kBlockFrames = 1024;
}

void NullAudioBackend::Start(Mixer& mixer) {
  mixer_ = &mixer;
  mixer.SetSilent(true);  // nobody hears it, so no clip needs its samples
  pacer_ = FramePacer(mixer.sampleRate());
  scratch_.resize(2 * kBlockFrames);
}

void NullAudioBackend::Pump(double seconds) {
  if (!mixer_) return;
  for (int left = pacer_.Take(seconds); left > 0; left -= kBlockFrames) {
    mixer_->Mix(scratch_.data(), std::min(left, kBlockFrames));
  }
}

}  // namespace engine
