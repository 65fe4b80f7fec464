// Sound manager: one survivor for the run, three play modes and non-repeating random picks.
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/resources/SceneManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void SoundManager::Awake() {
  SoundManager* existing = Instance();
  if (existing && existing != this) {
    world().Destroy(&sceneObject());
    return;
  }
  SetInstance(this);
  world().DontDestroyOnLoad(&sceneObject());

  masterVolumePref = StoredVolume(prefs(), keys::kMasterVolume);
  bgVolumePref = StoredVolume(prefs(), keys::kBGVolume);
  sfxVolumePref = StoredVolume(prefs(), keys::kSFXVolume);
  musicMutePref = prefs().GetInt(keys::kMusicMute);
  sfxMutePref = prefs().GetInt(keys::kSfxMute);
  muteAudioPref = prefs().GetInt(keys::kMuteAudio);
  if (bgAudioSource) {
    bgVolume = bgAudioSource->volume();
    bgVolume = bgVolumePref;
  }
  if (sfxAudioSource) {
    sfxVolume = sfxAudioSource->volume();
    sfxVolume = sfxVolumePref;
  }
  ApplyStoredMute();
  if (engine::SceneManager* scenes = engine::SceneManagerOf(world())) {
    scenes->AddSceneLoadedListener([self = engine::Ref<SoundManager>(this)](engine::Scene&) {
      if (self) self->ApplyStoredMute();
    });
  }
}

void SoundManager::ApplyStoredMute() {
  // Reads the stored setting and not muteAudioPref, so a choice made since Awake takes effect at
  // the next scene load. A stored 1 gives volume 0; another value gives 1, which also undoes an
  // earlier mute.
  engine::AudioListener::SetVolume(world(), prefs().GetInt(keys::kMuteAudio) == 1 ? 0.0f : 1.0f);
}

// Draws again until the index differs from the last. With three clips and last 1 the result is 0
// or 2; with two clips it simply alternates. A last of -1, or one beyond the end of a shorter
// array, matches no draw, so the first draw stands.
int SoundManager::PickIndex(int count, int last) {
  // Callers must test for -1 before they use the result as a subscript.
  if (count <= 0) return -1;
  // This has to come before the loop: with one clip and last 0, every draw would equal last.
  if (count == 1) return 0;
  // The result is used directly as a subscript, so this relies on Range leaving out its upper
  // bound.
  int index = random().Range(0, count);
  while (index == last) index = random().Range(0, count);
  return index;
}

// The clip is set first because Play takes no clip and works on the one the source holds.
void SoundManager::Music(const ClipRef& clip) {
  if (!bgAudioSource) return;
  bgAudioSource->SetClip(clip);
  bgAudioSource->Play();
}

void SoundManager::Effect(const ClipRef& clip) {
  if (!sfxAudioSource) return;
  sfxAudioSource->SetClip(clip);
  sfxAudioSource->Play();
}

// Besides handing the clip to PlayOneShot, this leaves it as the effect source's current clip,
// replacing the one Effect set before.
void SoundManager::OneShot(const ClipRef& clip) {
  if (!sfxAudioSource) return;
  sfxAudioSource->SetClip(clip);
  sfxAudioSource->PlayOneShot(clip);
}

void SoundManager::RandomEffect(const std::vector<ClipRef>& clips) {
  const int index = PickIndex(static_cast<int>(clips.size()), lastSFXAudio);
  // An empty array leaves lastSFXAudio as it was, so the memory of the last real pick survives.
  if (index < 0) return;
  // If a horn pick stores 2, a following woosh pick from four clips can give 0, 1 or 3.
  lastSFXAudio = index;
  Effect(clips[index]);
}

// Music keeps its own last index, so effects played in between do not influence the next track.
// The index starts at -1, which leaves the first pick free.
void SoundManager::PlayBGSound() {
  const int index = PickIndex(static_cast<int>(bgAudioClips.size()), lastBGAudio);
  if (index < 0) return;
  lastBGAudio = index;
  Music(bgAudioClips[index]);
}

// The named calls below differ only in their clip and in whether they use Effect, OneShot or
// RandomEffect. Changing that choice changes how the sound is started on the shared effect source.
void SoundManager::PlayOnButtonSound() { OneShot(onButtonAudioClip); }
void SoundManager::PlayLevelWinSound() { Effect(levelWinAudioClip); }
void SoundManager::PlayParkingSound() { Effect(parkingAudioClip); }
void SoundManager::PlayCoinPickupSound() { OneShot(coinPickupAudioClip); }
void SoundManager::PlayPurchaseSound() { Effect(purchaseAudioClip); }
void SoundManager::PlayPurchaseFailedSound() { Effect(purchaseFaliedClip); }
void SoundManager::PlayScrollRectSound() { OneShot(scrollRectAudioClip); }
void SoundManager::PlayLevelWinRewardSound() { Effect(scrollRectAudioClip); }
void SoundManager::PlayEngineStartSound() { Effect(engineStartClip); }
// Uses the same clip as a failed purchase, but as a one-shot, so replacing that clip changes both
// sounds.
void SoundManager::PlayWarningSound() { OneShot(purchaseFaliedClip); }
void SoundManager::PlayHornSound() { RandomEffect(hornAudioClips); }
void SoundManager::PlayGlassBreakingSound() { Effect(glassBreakingClip); }
void SoundManager::PlayThunderClapSound() { Effect(thunderClapAudioClip); }
void SoundManager::PlayCheckpointSound() { OneShot(checkpointAudioClip); }
void SoundManager::PlayStarSound() { OneShot(starSoundAudioClip); }
void SoundManager::PlayEngineSound() { OneShot(engineAudioClip); }
void SoundManager::PlayTransitionSound() { OneShot(transitionAudioClip); }
void SoundManager::PlayImpactSound() { OneShot(impactAudioClip); }
void SoundManager::PlayFlashSound() { Effect(flashAudioClip); }
void SoundManager::PlayGearSwitchSound() { Effect(gearSwitchAudioClip); }
// Win, failed, woosh and horn picks all go through RandomEffect and so share one last index.
void SoundManager::PlayNormalRandomWinSound() { RandomEffect(winAudioClips); }
void SoundManager::PlayNormalRandomFailedSound() { RandomEffect(failedAudioClips); }
void SoundManager::PlayNormalRandomWooshSound() { RandomEffect(wooshAudioClips); }
void SoundManager::PlayReverseBeepSound() { Effect(reverseBeepAudioClip); }
// The caller supplies the clip, so neither the manager's own clips nor the last index is involved.
void SoundManager::PlayOneShotClip(ClipRef _audioClip) { OneShot(_audioClip); }

// The caller chooses the index, so repeats are allowed and lastSFXAudio is left alone.
void SoundManager::PlayNormalClipFromArray(const std::vector<ClipRef>& _audioClips, int _clipIndex) {
  // The index is scene data; one outside the array plays nothing rather than reading past its end.
  if (_clipIndex < 0 || _clipIndex >= static_cast<int>(_audioClips.size())) return;
  Effect(_audioClips[_clipIndex]);
}

void SoundManager::PlayOneShotClipFromArray(const std::vector<ClipRef>& _audioClips, int _clipIndex) {
  // With three clips, 0 to 2 play, while -1 and 3 are ignored. The cast keeps the comparison
  // signed.
  if (_clipIndex < 0 || _clipIndex >= static_cast<int>(_audioClips.size())) return;
  OneShot(_audioClips[_clipIndex]);
}

// Sets the two sources only: nothing is saved to the settings, and the stored volume fields keep
// their values. The mute is held by the listener, so raising a volume here does not lift it.
void SoundManager::ChangeVolume(float _musicVolume, float _sFXVolume) {
  if (bgAudioSource) bgAudioSource->SetVolume(_musicVolume);
  if (sfxAudioSource) sfxAudioSource->SetVolume(_sFXVolume);
}

// The quoted names are separate from the C++ ones, so renaming a member does not change the name
// it is registered under. The last-pick indices and the remembered settings are not registered.
ENGINE_REGISTER_TYPE(SoundManager) {
  type.Field("bgAudioSource", &SoundManager::bgAudioSource);
  type.Field("sfxAudioSource", &SoundManager::sfxAudioSource);
  type.Field("bgAudioClips", &SoundManager::bgAudioClips);
  type.Field("hornAudioClips", &SoundManager::hornAudioClips);
  type.Field("winAudioClips", &SoundManager::winAudioClips);
  type.Field("failedAudioClips", &SoundManager::failedAudioClips);
  type.Field("wooshAudioClips", &SoundManager::wooshAudioClips);
  type.Field("alertAudioClips", &SoundManager::alertAudioClips);
  type.Field("onButtonAudioClip", &SoundManager::onButtonAudioClip);
  type.Field("parkingAudioClip", &SoundManager::parkingAudioClip);
  type.Field("levelWinAudioClip", &SoundManager::levelWinAudioClip);
  type.Field("coinPickupAudioClip", &SoundManager::coinPickupAudioClip);
  type.Field("scrollRectAudioClip", &SoundManager::scrollRectAudioClip);
  type.Field("purchaseAudioClip", &SoundManager::purchaseAudioClip);
  type.Field("purchaseFaliedClip", &SoundManager::purchaseFaliedClip);
  type.Field("engineStartClip", &SoundManager::engineStartClip);
  type.Field("glassBreakingClip", &SoundManager::glassBreakingClip);
  type.Field("thunderClapAudioClip", &SoundManager::thunderClapAudioClip);
  type.Field("checkpointAudioClip", &SoundManager::checkpointAudioClip);
  type.Field("starSoundAudioClip", &SoundManager::starSoundAudioClip);
  type.Field("engineAudioClip", &SoundManager::engineAudioClip);
  type.Field("transitionAudioClip", &SoundManager::transitionAudioClip);
  type.Field("impactAudioClip", &SoundManager::impactAudioClip);
  type.Field("flashAudioClip", &SoundManager::flashAudioClip);
  type.Field("gearSwitchAudioClip", &SoundManager::gearSwitchAudioClip);
  type.Field("reverseBeepAudioClip", &SoundManager::reverseBeepAudioClip);
  // The calls that take a clip or an array are left out of this list, so they can be reached from
  // C++ but not by a registered name.
  type.Method("PlayBGSound", &SoundManager::PlayBGSound);
  type.Method("PlayOnButtonSound", &SoundManager::PlayOnButtonSound);
  type.Method("PlayLevelWinSound", &SoundManager::PlayLevelWinSound);
  type.Method("PlayParkingSound", &SoundManager::PlayParkingSound);
  type.Method("PlayCoinPickupSound", &SoundManager::PlayCoinPickupSound);
  type.Method("PlayPurchaseSound", &SoundManager::PlayPurchaseSound);
  type.Method("PlayPurchaseFailedSound", &SoundManager::PlayPurchaseFailedSound);
  type.Method("PlayScrollRectSound", &SoundManager::PlayScrollRectSound);
  type.Method("PlayLevelWinRewardSound", &SoundManager::PlayLevelWinRewardSound);
  type.Method("PlayEngineStartSound", &SoundManager::PlayEngineStartSound);
  type.Method("PlayWarningSound", &SoundManager::PlayWarningSound);
  type.Method("PlayHornSound", &SoundManager::PlayHornSound);
  type.Method("PlayGlassBreakingSound", &SoundManager::PlayGlassBreakingSound);
  type.Method("PlayThunderClapSound", &SoundManager::PlayThunderClapSound);
  type.Method("PlayCheckpointSound", &SoundManager::PlayCheckpointSound);
  type.Method("PlayStarSound", &SoundManager::PlayStarSound);
  type.Method("PlayEngineSound", &SoundManager::PlayEngineSound);
  type.Method("PlayTransitionSound", &SoundManager::PlayTransitionSound);
  type.Method("PlayImpactSound", &SoundManager::PlayImpactSound);
  type.Method("PlayFlashSound", &SoundManager::PlayFlashSound);
  type.Method("PlayGearSwitchSound", &SoundManager::PlayGearSwitchSound);
  type.Method("PlayNormalRandomWinSound", &SoundManager::PlayNormalRandomWinSound);
  type.Method("PlayNormalRandomFailedSound", &SoundManager::PlayNormalRandomFailedSound);
  type.Method("PlayNormalRandomWooshSound", &SoundManager::PlayNormalRandomWooshSound);
  type.Method("PlayReverseBeepSound", &SoundManager::PlayReverseBeepSound);
  // The only registered method here that takes arguments.
  type.Method("ChangeVolume", &SoundManager::ChangeVolume);
}

}  // namespace parkwell
