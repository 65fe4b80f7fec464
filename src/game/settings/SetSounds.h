// The sound sub-screen: sound on or muted. The choice is stored for the sound manager, which copies it when
// it is created; the running music is left as it is.
#pragma once

#include "game/settings/SettingsSubScreen.h"

namespace parkwell {

class SetSounds : public SettingsSubScreen {
 public:
  int soundValue = 0;  // "MuteAudio" as read when the screen was created; later choices do not update it

  void Awake() override;
  void OnSetAudio(int _value);

 protected:
  int StoredChoice() const override { return soundValue; }
  int OptionCount() const override { return 2; }
};

}  // namespace parkwell
