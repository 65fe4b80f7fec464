// AudioSource: a thin face over one mixer source; the mixer does the work.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Keeps the sound settings in its own fields and mirrors them to a mixer source that is created on
// the first Play or PlayOneShot. Before that, setters change just the fields; afterwards they also
// pass the value on at once. The id of the main voice is kept so that it can be replaced, looped
// or timed apart from the one-shots. Releasing the source forgets the mixer, and a later play
// starts over with a new source.
ENGINE_REGISTER_TYPE(AudioSource) {
  type.Property<std::shared_ptr<AudioClip>>("clip", [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.SetClip(c); });
  type.Property<float>("volume", [](AudioSource& s, float v) { s.SetVolume(v); });
  type.Property<bool>("mute", [](AudioSource& s, bool v) { s.SetMute(v); });
  type.Property<float>("pitch", [](AudioSource& s, float v) { s.SetPitch(v); });
  type.Property<bool>("loop", [](AudioSource& s, bool v) { s.SetLoop(v); });
  type.Property<float>("panStereo", [](AudioSource& s, float v) { s.SetPanStereo(v); });
  type.Property<bool>("playOnAwake", [](AudioSource& s, bool v) { s.SetPlayOnAwake(v); });
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
  type.Method("SetVolume", &AudioSource::SetVolume);
  type.Method("SetMute", &AudioSource::SetMute);
}

AudioSource::~AudioSource() { Release(); }

Mixer* AudioSource::GetMixer() {
  if (mixer_) return mixer_;
  auto* system = world().GetSystem<AudioSystem>();
  if (!system) return nullptr;
  mixer_ = &system->mixer();
  // A new source has to be given the settings made before it existed. Loop is not among them, as
  // it belongs to a voice and is passed in Play.
  source_ = mixer_->CreateSource();
  mixer_->SetSourceVolume(source_, volume_);
  mixer_->SetSourceMute(source_, mute_);
  mixer_->SetSourcePitch(source_, pitch_);
  mixer_->SetSourcePan(source_, pan_);
  return mixer_;
}

// Runs on detaching and again in the destructor; the cleared mixer pointer makes the second call
// do nothing.
void AudioSource::Release() {
  if (!mixer_) return;
  mixer_->ReleaseSource(source_);
  mixer_ = nullptr;
  main_ = {};
}

void AudioSource::SetVolume(float volume) {
  // 1.5 becomes 1. A NaN would pass through clamp unchanged, hence the separate check that turns
  // it into 0.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (mixer_) mixer_->SetSourceVolume(source_, volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (mixer_) mixer_->SetSourceMute(source_, mute_);
}

void AudioSource::SetPitch(float pitch) {
  // -2 becomes 0, while NaN or infinity falls back to the normal pitch of 1.
  pitch_ = std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f;
  if (mixer_) mixer_->SetSourcePitch(source_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (mixer_) mixer_->SetVoiceLoop(main_, loop_);
}

void AudioSource::SetPanStereo(float pan) {
  pan_ = std::clamp(pan, -1.0f, 1.0f);
  if (mixer_) mixer_->SetSourcePan(source_, pan_);
}

void AudioSource::Play() {
  Mixer* mixer = GetMixer();
  if (!mixer) return;
  // Stops the old main voice alone, so one-shots play on.
  mixer->Stop(main_);
  main_ = mixer->Play(source_, clip_, VoiceParams{.loop = loop_});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // The voice id is not kept: SetLoop and playbackTime do not reach a one-shot, but Stop does,
  // through the source.
  if (Mixer* mixer = GetMixer()) mixer->Play(source_, std::move(clip), VoiceParams{.volume = volumeScale});
}

void AudioSource::Stop() {
  if (mixer_) mixer_->StopSource(source_);
  main_ = {};
}

bool AudioSource::isPlaying() const { return mixer_ && mixer_->IsSourcePlaying(source_); }

float AudioSource::playbackTime() const { return mixer_ ? mixer_->VoiceTime(main_) : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDetaching() { Release(); }

}  // namespace engine
