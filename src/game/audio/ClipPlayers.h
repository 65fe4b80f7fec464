// Small behaviours that give scene animations and buttons an operation to call for a sound.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

// Starts the audio source on its own object.
class PlaySound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  void Awake() override;
  void PlayAudio();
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
