// AudioListener: forwards to the mixer of the world's audio system.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Looks up the world's AudioSystem on each call and reads or sets its mixer, so a listener keeps
// no sound state of its own, and calls through an instance or through the world reach the same
// settings.
ENGINE_REGISTER_TYPE(AudioListener) {
  // The cast picks the one-argument member, since the static overload shares the name SetVolume.
  type.Method("SetVolume", static_cast<void (AudioListener::*)(float)>(&AudioListener::SetVolume));
  type.Method("SetPause", &AudioListener::SetPause);
}

float AudioListener::Volume(World& world) {
  auto* system = world.GetSystem<AudioSystem>();
  return system ? system->mixer().masterVolume() : 1.0f;
}

void AudioListener::SetVolume(World& world, float volume) {
  if (auto* system = world.GetSystem<AudioSystem>()) system->mixer().SetMasterVolume(volume);
}

bool AudioListener::Paused(World& world) {
  auto* system = world.GetSystem<AudioSystem>();
  return system && system->mixer().paused();
}

void AudioListener::SetPaused(World& world, bool paused) {
  if (auto* system = world.GetSystem<AudioSystem>()) system->mixer().SetPaused(paused);
}

}  // namespace engine
