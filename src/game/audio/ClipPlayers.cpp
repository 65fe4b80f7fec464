// The clip players: each forwards to the sound manager or plays its own source.
#include "game/audio/ClipPlayers.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"

namespace parkwell {

namespace {
// Gives scene objects small sound calls of two kinds. Most go through this helper to the shared
// SoundManager and do nothing when there is no instance, so a scene without one still runs.
// PlaySound and ReverseBeepSound instead look up an AudioSource on their own object in Awake and
// drive it directly. The reversing beep needs no caller: Awake starts its source and Start begins
// the volume pulse.
template <class Fn>
void WithManager(Fn&& fn) {
  if (SoundManager* m = SoundManager::Instance()) fn(*m);
}
}  // namespace

void PlaySound::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource) ownVolume_ = audioSource->volume();
}
void PlaySound::PlayAudio() {
  if (!audioSource) return;
  // The effects source carries the player's effects volume and mute (the settings and the game states set it).
  SoundManager* manager = SoundManager::Instance();
  if (manager && manager->sfxAudioSource) {
    audioSource->SetVolume(ownVolume_ * manager->sfxAudioSource->volume());
    audioSource->SetMute(manager->sfxAudioSource->mute());
  }
  audioSource->Play();
}
void WooshSound::PlayWooshSound() { WithManager([](SoundManager& m) { m.PlayNormalRandomWooshSound(); }); }
void ImpactSound::PlayImpactSound() { WithManager([](SoundManager& m) { m.PlayImpactSound(); }); }
void CheckpostSound::PlayAnimationSound() { WithManager([](SoundManager& m) { m.PlayEngineSound(); }); }
void LevelWinRewardSound::PlayWinRewardSound() { WithManager([](SoundManager& m) { m.PlayLevelWinRewardSound(); }); }
void LevelWinStartsSound::PlayStarSound() { WithManager([](SoundManager& m) { m.PlayStarSound(); }); }
void EngineStartSounds::PlayEngineStartSound() { WithManager([](SoundManager& m) { m.PlayEngineStartSound(); }); }
void EngineStartSounds::PlayEngineSound() { WithManager([](SoundManager& m) { m.PlayEngineSound(); }); }

void ReverseBeepSound::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource) audioSource->Play();
}

// The duration is passed by value, so counting down leaves timerDuration unchanged.
void ReverseBeepSound::Start() { StartSequence(Pulse(timerDuration)); }

// Shapes the volume only; the source is never stopped here. With a countdown of zero or less the
// loop is skipped and the volume stays as it was.
engine::Sequence ReverseBeepSound::Pulse(float countdown) {
  while (countdown > 0) {
    countdown -= time().deltaTime;
    // With duration 0.5 the value climbs for half a second and falls for the next. At time 0.25 p
    // is 0.25, c is 0.5 and the volume 0.75; at 0.5 the volume is 1, and at 1.0 it is back to 0.5.
    const float p = engine::PingPong(static_cast<float>(time().time), duration);
    const float c = engine::Clamp01(p / duration);
    if (audioSource) audioSource->SetVolume(0.5f + 0.5f * c);
    co_await engine::NextFrame();
    // While time remains, the next pass overwrites this zero straight after, in the same frame.
    // Only the zero of the last pass stays, and that is what ends the beep.
    if (audioSource) audioSource->SetVolume(0);
  }
}

ENGINE_REGISTER_TYPE(PlaySound) { type.Method("PlayAudio", &PlaySound::PlayAudio); }
ENGINE_REGISTER_TYPE(WooshSound) { type.Method("PlayWooshSound", &WooshSound::PlayWooshSound); }
ENGINE_REGISTER_TYPE(ImpactSound) { type.Method("PlayImpactSound", &ImpactSound::PlayImpactSound); }
ENGINE_REGISTER_TYPE(CheckpostSound) { type.Method("PlayAnimationSound", &CheckpostSound::PlayAnimationSound); }
ENGINE_REGISTER_TYPE(LevelWinRewardSound) {
  type.Method("PlayWinRewardSound", &LevelWinRewardSound::PlayWinRewardSound);
}
ENGINE_REGISTER_TYPE(LevelWinStartsSound) { type.Method("PlayStarSound", &LevelWinStartsSound::PlayStarSound); }
ENGINE_REGISTER_TYPE(EngineStartSounds) {
  type.Method("PlayEngineStartSound", &EngineStartSounds::PlayEngineStartSound);
  type.Method("PlayEngineSound", &EngineStartSounds::PlayEngineSound);
}
// No method is registered, as the beep starts by itself.
ENGINE_REGISTER_TYPE(ReverseBeepSound) {
  type.Field("duration", &ReverseBeepSound::duration);
  type.Field("timerDuration", &ReverseBeepSound::timerDuration);
}

}  // namespace parkwell
