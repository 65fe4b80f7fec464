// The sound of one world: it owns the mixer and the backend that plays it. Added to the world as a system,
// it is ticked at the end of every frame; audio sources and the listener reach the mixer through it.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/System.h"

namespace engine {

class AudioSystem : public System {
 public:
  // A null backend gets a NullAudioBackend.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }

  // Once a frame with the real (unscaled) frame time: sound goes on while the game's time scale is 0.
  void Update(double unscaledSeconds);
  void OnEndOfFrame(World& world) override;

 private:
  Mixer mixer_;  // declared first, so it outlives the backend that pulls it
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
