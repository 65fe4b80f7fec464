// A component that plays clips from its scene object: one main clip (Play, replacing what it played) and any
// number of overlapping one-shots, all under the source's volume, mute and pitch. Without an audio system in
// its world it stays silent and reports nothing playing.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play; what plays now goes on.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // 0..1; applies at once to everything the source is playing, one-shots included. So do mute and pitch.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  // Applies to the main clip now playing, too.
  void SetLoop(bool loop);
  float panStereo() const { return pan_; }
  void SetPanStereo(float pan);
  bool playOnAwake() const { return playOnAwake_; }
  // Starts the clip whenever the source becomes active and enabled.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the source's clip from the beginning, replacing the main clip it was playing.
  void Play();
  // Plays a clip once on top of whatever the source plays; overlapping is allowed. volumeScale multiplies
  // the source's volume.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Stops the main clip and every one-shot.
  void Stop();
  // True while the main clip or any one-shot is sounding.
  bool isPlaying() const;
  // Seconds into the main clip, 0 when it is not playing.
  float playbackTime() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDetaching() override;

 private:
  Mixer* GetMixer();
  const Mixer* GetMixer() const { return const_cast<AudioSource*>(this)->GetMixer(); }
  void Release();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  float pitch_ = 1;
  bool loop_ = false;
  float pan_ = 0;
  bool playOnAwake_ = true;

  Mixer* mixer_ = nullptr;
  SourceId source_ = Mixer::kDefaultSource;
  VoiceId main_;
};

}  // namespace engine
