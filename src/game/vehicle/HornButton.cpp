// The horn, held down.
#include "game/vehicle/HornButton.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"

namespace parkwell {

void HornButton::Update() {
  if (!horn) return;
  const bool held = press && press->pressing;
  if (held && !horn->isPlaying()) {
    // At the effects volume the player set, as every other sound of the drive.
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->sfxAudioSource) {
      horn->SetVolume(sound->sfxAudioSource->volume());
    }
    horn->Play();
  }
  else if (!held && horn->isPlaying()) horn->Stop();
}

void HornButton::OnDisable() {
  if (horn) horn->Stop();
}

ENGINE_REGISTER_TYPE(HornButton) {
  type.Field("press", &HornButton::press);
  type.Field("horn", &HornButton::horn);
}

}  // namespace parkwell
