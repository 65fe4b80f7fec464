// AudioSystem: starts the backend on the mixer and stops it before the mixer goes away.
#include "engine/audio/AudioSystem.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  backend_->Start(mixer_);
}

AudioSystem::~AudioSystem() { backend_->Stop(); }

void AudioSystem::Update(double unscaledSeconds) {
  mixer_.CollectEnded();
  backend_->Pump(unscaledSeconds);
}

void AudioSystem::OnEndOfFrame(World& world) { Update(world.time().unscaledDeltaTime); }

}  // namespace engine
