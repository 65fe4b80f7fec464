// RecordingBackend: on-demand mixing for deterministic tests.
#include "engine/audio/RecordingBackend.h"

#include "engine/audio/Mixer.h"

namespace engine {

// Drives the mixer from the calling thread and stores its output. Start ties the backend to a
// mixer and installs an observer that captures this; Stop removes both. Pump and Render advance
// the same mixer, so sound taken by Render is absent from the recording.
RecordingBackend::RecordingBackend(double keepSeconds) : keepSeconds_(keepSeconds) {}

void RecordingBackend::Start(Mixer& mixer) {
  mixer_ = &mixer;
  pacer_ = FramePacer(mixer.sampleRate());
  keepSamples_ = 2 * static_cast<std::size_t>(keepSeconds_ * mixer.sampleRate());
  mixer.SetPlayObserver([this](const AudioClip& clip, SourceId) { played_.push_back(clip.name()); });
}

void RecordingBackend::Stop() {
  if (mixer_) mixer_->SetPlayObserver(nullptr);
  mixer_ = nullptr;
}

std::vector<float> RecordingBackend::Render(double seconds) {
  std::vector<float> out;
  if (!mixer_ || !(seconds > 0)) return out;
  // Rounds to the nearest frame and leaves the pacer's carried remainder alone.
  const auto frames = static_cast<int>(seconds * mixer_->sampleRate() + 0.5);
  out.resize(2 * static_cast<std::size_t>(frames));
  mixer_->Mix(out.data(), frames);
  return out;
}

void RecordingBackend::Pump(double seconds) {
  if (!mixer_) return;
  const int frames = pacer_.Take(seconds);
  if (frames == 0) return;
  const std::size_t start = recorded_.size();
  recorded_.resize(start + 2 * static_cast<std::size_t>(frames));
  mixer_->Mix(recorded_.data() + start, frames);
  // Trim in large steps so a long run does not move the whole recording every frame.
  if (recorded_.size() > keepSamples_ + keepSamples_ / 4) {
    // At 48 kHz and 60 s, 5,760,000 samples are kept and trimming waits until there are more than
    // 7,200,000.
    recorded_.erase(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(recorded_.size() - keepSamples_));
  }
}

void RecordingBackend::Clear() {
  recorded_.clear();
  played_.clear();
}

}  // namespace engine
