// The controls sub-screen: the control kind the gameplay scene applies when it next loads.
#pragma once

#include "game/settings/SettingsSubScreen.h"

namespace parkwell {

class SetControls : public SettingsSubScreen {
 public:
  int controlIndex = 0;  // "Controls" as read when the screen was created; later choices do not update it

  void Awake() override;
  void OnSetControls(int _control);

 protected:
  int StoredChoice() const override { return controlIndex; }
  int OptionCount() const override { return 4; }  // wheel, arrows, tilt, joystick
};

}  // namespace parkwell
