// An on/off switch of the settings screen bound to a stored integer: it shows the stored state when it opens and
// stores `valueOn` or `valueOff` as the player flips it (with the click). The switch on the same object is used.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace parkwell {

class SettingsToggle : public engine::Behaviour {
 public:
  std::string key;
  int valueOn = 1;
  int valueOff = 0;
  int valueIfMissing = 0;  // what a key never written stands for (a switch that starts on)
  engine::Ref<engine::Toggle> toggle;  // unset: the one on this object

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Toggle* Switch();
};

}  // namespace parkwell
