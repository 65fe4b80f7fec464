// A farm animal that calls out when the player's car first comes near: within `distance` it sets `isNear`,
// stops measuring, and plays its clip once through the sound manager as a one-shot, so the effects volume and
// mute apply and the call overlaps the engine and other effects instead of cutting them off.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace parkwell {

class AnimalSoundController : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> audioClip;
  float delay = 5;     // kept with the animal for scenes that time a second call; the animal itself calls once
  float distance = 2;  // metres from the vehicle that count as near
  bool calculateDistance = true;
  bool isNear = false;

  void Update() override;
};

}  // namespace parkwell
