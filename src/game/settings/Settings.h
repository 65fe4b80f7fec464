// The sliders screen: music and effects volumes that act on the sound manager's sources at once, and a quick
// choice between two control kinds. The volumes start from the sliders as the scene sets them.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace parkwell {

class Settings : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::SceneObject> arrowSelectedObj;     // the mark on the arrows option
  engine::Ref<engine::SceneObject> steeringSelectedObj;  // the mark on the steering option

  void Awake() override;

  void OnMusicSlider();
  void OnSFXSlider();
  void OnArrowsControlsButton();    // "Controls" = 0
  void OnSteeringControlsButton();  // "Controls" = 1
  void OnSaveButton();

 private:
  void VolumeSlider(engine::AudioSource* _audioSource, const engine::Slider* _volumeSlider, const char* _pref);
  void MarkControls(bool arrows, int control);
};

}  // namespace parkwell
