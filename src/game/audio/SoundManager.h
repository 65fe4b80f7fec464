// The one place that plays the game's music and its interface and event sounds. One manager serves the whole
// run: it survives scene loads, and the copy a later scene brings removes itself.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"

namespace parkwell {

using ClipRef = std::shared_ptr<engine::AudioClip>;

class SoundManager : public engine::Behaviour, public engine::SingleInstance<SoundManager> {
 public:
  engine::Ref<engine::AudioSource> bgAudioSource;
  engine::Ref<engine::AudioSource> sfxAudioSource;

  std::vector<ClipRef> bgAudioClips, hornAudioClips, winAudioClips, failedAudioClips, wooshAudioClips,
      alertAudioClips;
  ClipRef onButtonAudioClip, parkingAudioClip, levelWinAudioClip, coinPickupAudioClip, scrollRectAudioClip,
      purchaseAudioClip, purchaseFaliedClip, engineStartClip, glassBreakingClip, thunderClapAudioClip,
      checkpointAudioClip, starSoundAudioClip, engineAudioClip, transitionAudioClip, impactAudioClip,
      flashAudioClip, gearSwitchAudioClip, reverseBeepAudioClip;

  int lastBGAudio = -1;
  int lastSFXAudio = -1;  // shared by every effect array: a horn pick also steers the next woosh pick

  // Remembered when created; no operation applies them (the callers set volumes and muting).
  float masterVolumePref = 0, bgVolumePref = 0, sfxVolumePref = 0;
  int musicMutePref = 0, sfxMutePref = 0, muteAudioPref = 0;
  float bgVolume = 0, sfxVolume = 0;

  void Awake() override;

  void PlayBGSound();
  void PlayOnButtonSound();
  void PlayLevelWinSound();
  void PlayParkingSound();
  void PlayCoinPickupSound();
  void PlayPurchaseSound();
  void PlayPurchaseFailedSound();
  void PlayScrollRectSound();
  void PlayLevelWinRewardSound();
  void PlayEngineStartSound();
  void PlayWarningSound();
  void PlayHornSound();
  void PlayGlassBreakingSound();
  void PlayThunderClapSound();
  void PlayCheckpointSound();
  void PlayStarSound();
  void PlayEngineSound();
  void PlayTransitionSound();
  void PlayImpactSound();
  void PlayFlashSound();
  void PlayGearSwitchSound();
  void PlayNormalRandomWinSound();
  void PlayNormalRandomFailedSound();
  void PlayNormalRandomWooshSound();
  void PlayReverseBeepSound();
  void PlayOneShotClip(ClipRef _audioClip);
  void PlayNormalClipFromArray(const std::vector<ClipRef>& _audioClips, int _clipIndex);
  void PlayOneShotClipFromArray(const std::vector<ClipRef>& _audioClips, int _clipIndex);
  void ChangeVolume(float _musicVolume, float _sFXVolume);

  // The pick rule: a new index unlike the last one. With one clip the pick is that clip (the rule would loop
  // for ever); with none there is nothing to pick (-1).
  int PickIndex(int count, int last);

 private:
  // The mute choice of the sound settings silences the whole game from the next scene on (choosing it leaves
  // the running music alone). It goes through the world's listener volume, which holds across cameras and
  // cut scenes and reaches every source, the vehicle's engine too.
  void ApplyStoredMute();
  void Music(const ClipRef& clip);
  void Effect(const ClipRef& clip);
  void OneShot(const ClipRef& clip);
  void RandomEffect(const std::vector<ClipRef>& clips);
};

}  // namespace parkwell
