// Small behaviours that give scene animations and buttons an operation to call for a sound.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

// Starts the audio source on its own object. It is an effect like any other: it plays at its own volume times
// the effects volume, and not at all while the effects are muted, as the settings have them when it starts.
class PlaySound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  void Awake() override;
  void PlayAudio();

 private:
  float ownVolume_ = 1;  // the source's volume as the scene set it
};

class WooshSound : public engine::Behaviour {
 public:
  void PlayWooshSound();
};

class ImpactSound : public engine::Behaviour {
 public:
  void PlayImpactSound();
};

class CheckpostSound : public engine::Behaviour {
 public:
  void PlayAnimationSound();
};

class LevelWinRewardSound : public engine::Behaviour {
 public:
  void PlayWinRewardSound();
};

class LevelWinStartsSound : public engine::Behaviour {
 public:
  void PlayStarSound();
};

class EngineStartSounds : public engine::Behaviour {
 public:
  void PlayEngineStartSound();
  void PlayEngineSound();
};

// A reversing beep that pulses between half and full volume once a second, then falls silent.
class ReverseBeepSound : public engine::Behaviour {
 public:
  float duration = 0.5f;
  float timerDuration = 8;
  engine::Ref<engine::AudioSource> audioSource;
  void Awake() override;
  void Start() override;

 private:
  engine::Sequence Pulse(float countdown);
};

}  // namespace parkwell
