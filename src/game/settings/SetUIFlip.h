// The driving-side sub-screen: the driving controls as laid out, or mirrored left to right, from the next
// level on.
#pragma once

#include "game/settings/SettingsSubScreen.h"

namespace parkwell {

class SetUIFlip : public SettingsSubScreen {
 public:
  int flipValue = 0;  // "CanvasFlip" as read when the screen was created; later choices do not update it

  void Awake() override;
  void OnFlipUIButton(int _value);

 protected:
  int StoredChoice() const override { return flipValue; }
  int OptionCount() const override { return 2; }
};

}  // namespace parkwell
