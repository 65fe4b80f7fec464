// The horn, held down.
#include "game/vehicle/HornButton.h"

#include "engine/core/InputActions.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundManager.h"

namespace parkwell {

void HornButton::Update() {
  if (!horn) return;
  // The keys hold it only while the driving controls take input (not over the pause or settings panels).
  const bool keyed = !action.empty() && engine::GroupStateOf(sceneObject()).interactable &&
                     engine::InputActions::Of(world()).Held(action, input());
  const bool held = (press && press->pressing) || keyed;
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
  type.Field("action", &HornButton::action);
}

}  // namespace parkwell
