// The software mixer: voices playing clips, grouped by the source that started them, summed into one stereo
// stream with a master volume and a limiter. The main thread sends commands; the device's thread pulls Mix.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one playing voice; a stale id (its voice ended and the slot was reused) is simply ignored.
struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 = no voice
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

// A group of voices that share volume, mute and pitch: what one audio source plays.
using SourceId = std::uint32_t;

struct VoiceParams {
  float volume = 1;  // on top of the source's volume
  float pitch = 1;   // playback rate, on top of the source's pitch
  float pan = 0;     // -1 left .. 1 right
  bool loop = false;
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr SourceId kDefaultSource = 0;  // always there, never released

  explicit Mixer(int sampleRate = AudioClip::kSampleRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // Sources. Releasing one stops its voices; its id may be handed out again later.
  SourceId CreateSource();
  void ReleaseSource(SourceId source);
  void SetSourceVolume(SourceId source, float volume);
  void SetSourceMute(SourceId source, bool mute);
  void SetSourcePitch(SourceId source, float pitch);
  void SetSourcePan(SourceId source, float pan);

  // Starts a voice; a null clip plays nothing and returns an empty id. With every voice busy, the oldest
  // voice that does not loop gives way (the oldest of all when every one loops).
  VoiceId Play(SourceId source, std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
  // Stopping fades the voice out over a few milliseconds so it does not click; it counts as ended at once.
  void Stop(VoiceId voice);
  void StopSource(SourceId source);
  void StopAll();
  void SetVoiceLoop(VoiceId voice, bool loop);
  void SetVoicePitch(VoiceId voice, float pitch);
  void SetVoiceVolume(VoiceId voice, float volume);

  bool IsPlaying(VoiceId voice) const;
  bool IsSourcePlaying(SourceId source) const;
  int PlayingVoices() const;
  // Seconds into the clip (at normal pitch) of a playing voice, 0 otherwise.
  float VoiceTime(VoiceId voice) const;

  // The listener: master volume and pause. While paused the voices hold their place and the output is silent.
  void SetMasterVolume(float volume);
  float masterVolume() const;
  void SetPaused(bool paused);
  bool paused() const;

  // A silent mixer plays to nowhere: its voices keep time (they end when they would have ended) without reading
  // a sample, so their clips are never made. Set by a backend that plays nothing, before the first voice.
  void SetSilent(bool silent);
  bool silent() const { return silent_; }

  // Called for every voice started, on the caller's thread (the recording backend logs clip names with it).
  void SetPlayObserver(std::function<void(const AudioClip&, SourceId)> observer);

  // Drops the clips of voices that ended. Main thread, once a frame: the mixing thread never frees memory.
  void CollectEnded();

  // Sums every voice into frames of interleaved stereo, overwriting the buffer. Any thread; never allocates.
  void Mix(float* interleavedStereo, int frames);

 private:
  struct Voice;
  struct Source {
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool mute = false;
    bool alive = false;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  Voice& TakeSlot();
  bool SourceValid(SourceId source) const;
  void BeginStop(Voice& voice);
  void MixVoice(Voice& voice, float* out, int frames);
  void Limit(float* out, int frames);

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;    // kMaxVoices slots, allocated once
  std::vector<Source> sources_;  // grows on the main thread only
  std::vector<SourceId> freeSources_;
  std::uint64_t startCounter_ = 0;
  float master_ = 1;
  float appliedMaster_ = 1;  // ramps toward master_ inside Mix
  bool paused_ = false;
  bool silent_ = false;
  float limiterEnvelope_ = 0;
  std::function<void(const AudioClip&, SourceId)> observer_;
};

}  // namespace engine
