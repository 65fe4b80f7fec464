// SetSounds: the mute choice, stored without a click and without touching the running sound.
#include "game/settings/SetSounds.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void SetSounds::Awake() { soundValue = prefs().GetInt(keys::kMuteAudio); }

void SetSounds::OnSetAudio(int _value) { prefs().SetInt(keys::kMuteAudio, _value); }

ENGINE_REGISTER_TYPE(SetSounds) {
  type.Base<SettingsSubScreen>();
  type.Field("soundValue", &SetSounds::soundValue);
  type.Method("OnSetAudio", &SetSounds::OnSetAudio);
}

}  // namespace parkwell
