// The horn on the driving controls: it sounds for as long as the player holds its button down (the button's
// OnPressing tracks the finger) or a key or pad button of its action, and stops when they let go or the button
// stops taking touches.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicle/MobileDriveButtons.h"

namespace parkwell {

class HornButton : public engine::Behaviour {
 public:
  engine::Ref<OnPressing> press;        // the horn button's press tracker
  engine::Ref<engine::AudioSource> horn;  // a looping horn, played while the button is held
  std::string action;                     // the rebindable action that holds it from the keyboard or pad

  void Update() override;
  void OnDisable() override;
};

}  // namespace parkwell
