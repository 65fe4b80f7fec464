// Settings: the volume sliders and the two-way control choice.
#include "game/settings/Settings.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"
#include "game/settings/SettingsManager.h"

namespace parkwell {

// Carries slider values to the audio sources and the preferences, and stores the choice between
// arrows and steering. Awake writes the sliders' scene values over the stored volumes without
// touching the sources. Later slider changes go through VolumeSlider, which gives the source and
// the preference the same value, and both option buttons go through MarkControls.
void Settings::Awake() {
  if (musicSlider) prefs().SetFloat(keys::kBGVolume, musicSlider->value);
  if (sfxSlider) prefs().SetFloat(keys::kSFXVolume, sfxSlider->value);
}

void Settings::VolumeSlider(engine::AudioSource* _audioSource, const engine::Slider* _volumeSlider,
                            const char* _pref) {
  // Only the slider is required: when there is no sound manager the source is null, yet the value
  // is still stored.
  if (!_volumeSlider) return;
  if (_audioSource) _audioSource->SetVolume(_volumeSlider->value);
  prefs().SetFloat(_pref, _volumeSlider->value);
}

void Settings::OnMusicSlider() {
  SoundManager* sound = SoundManager::Instance();
  VolumeSlider(sound ? sound->bgAudioSource.get() : nullptr, musicSlider.get(), keys::kBGVolume);
}

void Settings::OnSFXSlider() {
  SoundManager* sound = SoundManager::Instance();
  VolumeSlider(sound ? sound->sfxAudioSource.get() : nullptr, sfxSlider.get(), keys::kSFXVolume);
}

void Settings::MarkControls(bool arrows, int control) {
  menu::Click();
  // One flag drives both marks in opposite senses, so a call never switches both on.
  if (arrowSelectedObj) arrowSelectedObj->SetActive(arrows);
  if (steeringSelectedObj) steeringSelectedObj->SetActive(!arrows);
  prefs().SetInt(keys::kControls, control);
}

void Settings::OnArrowsControlsButton() { MarkControls(true, 0); }
void Settings::OnSteeringControlsButton() { MarkControls(false, 1); }

// Nothing is stored here, because the slider and option handlers have already written their
// values.
void Settings::OnSaveButton() { ReturnToMainMenu(); }

ENGINE_REGISTER_TYPE(Settings) {
  using S = Settings;
  type.Field("musicSlider", &S::musicSlider);
  type.Field("sfxSlider", &S::sfxSlider);
  type.Field("arrowSelectedObj", &S::arrowSelectedObj);
  type.Field("steeringSelectedObj", &S::steeringSelectedObj);
  type.Method("OnMusicSlider", &S::OnMusicSlider);
  type.Method("OnSFXSlider", &S::OnSFXSlider);
  type.Method("OnArrowsControlsButton", &S::OnArrowsControlsButton);
  type.Method("OnSteeringControlsButton", &S::OnSteeringControlsButton);
  type.Method("OnSaveButton", &S::OnSaveButton);
}

}  // namespace parkwell
