// Mixer: one mutex guards the voice table. The main thread holds it only to change a few fields; the mixing
// thread holds it for one block, which takes microseconds. Ended voices keep their clip until the main
// thread collects them, so the mixing thread never frees memory.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Volume changes, stops and master changes ramp over 5 ms: long enough not to click, short enough to feel instant.
constexpr int kRampFrames = 240;
// The limiter leaves everything below the knee untouched and bends louder peaks toward the ceiling.
constexpr float kKnee = 0.7f;
constexpr float kCeiling = 0.98f;
constexpr float kLimiterReleaseSeconds = 0.15f;
// Caps voice pitch times source pitch; the clip's own rate conversion is multiplied in after the
// cap.
constexpr float kMaxRate = 16.0f;

// A balance law: the centre leaves both sides at full level and panning only lowers the far side.
// A pan of 0.5 gives left 0.5 and right 1.
float PanLeft(float pan) { return pan > 0 ? 1 - pan : 1; }
float PanRight(float pan) { return pan < 0 ? 1 + pan : 1; }

}  // namespace

struct Mixer::Voice {
  enum class State : std::uint8_t { kFree, kPlaying, kStopping, kEnded };

  std::shared_ptr<const AudioClip> clip;
  const AudioClip::Sample* data = nullptr;  // null on a silent mixer: the voice keeps time without sound
  std::int64_t frames = 0;
  int channels = 1;
  double rateScale = 1;  // clip rate over output rate
  double position = 0;   // in clip frames
  float volume = 1;
  float pitch = 1;
  float pan = 0;
  bool loop = false;
  SourceId source = 0;
  // Outlives each use of the slot: Play carries it over and raises it, which is how Find tells an
  // old id from the current one.
  std::uint32_t generation = 0;
  std::uint64_t order = 0;
  State state = State::kFree;
  float gain = 0;
  // The level the current ramp leads to. MixVoice starts a new ramp when the wanted level differs
  // from this.
  float rampTarget = 0;
  float rampStep = 0;
  int rampLeft = 0;

  bool Audible() const { return state == State::kPlaying || state == State::kStopping; }

  float At(std::int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames) {
      if (!loop) return 0;
      frame %= frames;
      if (frame < 0) frame += frames;
    }
    return AudioClip::ToFloat(data[frame * channels + channel]);
  }

  // Four-point Hermite interpolation: smooth enough for pitched engine loops, exact at whole frames.
  static float Hermite(float xm1, float x0, float x1, float x2, float fraction) {
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2 * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * fraction + c2) * fraction + c1) * fraction + x0;
  }

  float Read(std::int64_t index, float fraction, int channel) const {
    if (index >= 1 && index + 2 < frames) {  // inside the clip: no wrapping to think of
      const AudioClip::Sample* p = data + (index - 1) * channels + channel;
      const auto at = [p](int step) { return AudioClip::ToFloat(p[step]); };
      if (fraction == 0) return at(channels);
      return Hermite(at(0), at(channels), at(2 * channels), at(3 * channels), fraction);
    }
    if (fraction == 0) return At(index, channel);
    return Hermite(At(index - 1, channel), At(index, channel), At(index + 1, channel), At(index + 2, channel), fraction);
  }
};

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate), voices_(kMaxVoices) {
  // Takes index 0, which is kDefaultSource. ReleaseSource refuses that id, so CreateSource cannot
  // hand it out.
  sources_.push_back(Source{.alive = true});
}

Mixer::~Mixer() = default;

SourceId Mixer::CreateSource() {
  std::lock_guard lock(mutex_);
  if (!freeSources_.empty()) {
    const SourceId id = freeSources_.back();
    freeSources_.pop_back();
    // A fresh Source clears the volume, pitch, pan and mute left by the id's previous owner.
    sources_[id] = Source{.alive = true};
    return id;
  }
  sources_.push_back(Source{.alive = true});
  return static_cast<SourceId>(sources_.size() - 1);
}

void Mixer::ReleaseSource(SourceId source) {
  if (source == kDefaultSource) return;
  std::lock_guard lock(mutex_);
  if (!SourceValid(source)) return;
  for (Voice& v : voices_) {
    // The voices fade on after the source is released. MixVoice still reads sources_ by their id,
    // which works because the table never shrinks.
    if (v.source == source && v.Audible()) BeginStop(v);
  }
  sources_[source].alive = false;
  freeSources_.push_back(source);
}

bool Mixer::SourceValid(SourceId source) const { return source < sources_.size() && sources_[source].alive; }

void Mixer::SetSourceVolume(SourceId source, float volume) {
  std::lock_guard lock(mutex_);
  if (SourceValid(source)) sources_[source].volume = std::max(0.0f, volume);
}

void Mixer::SetSourceMute(SourceId source, bool mute) {
  std::lock_guard lock(mutex_);
  if (SourceValid(source)) sources_[source].mute = mute;
}

void Mixer::SetSourcePitch(SourceId source, float pitch) {
  std::lock_guard lock(mutex_);
  if (SourceValid(source)) sources_[source].pitch = std::max(0.0f, pitch);
}

void Mixer::SetSourcePan(SourceId source, float pan) {
  std::lock_guard lock(mutex_);
  if (SourceValid(source)) sources_[source].pan = std::clamp(pan, -1.0f, 1.0f);
}

// Needs mutex_ held. Free and ended slots go first. Otherwise a one-shot is preferred over a loop,
// and the lower start order within the same kind: with a loop started 1st and one-shots 2nd and
// 3rd, the 2nd gives way.
Mixer::Voice& Mixer::TakeSlot() {
  for (Voice& v : voices_) {
    if (v.state == Voice::State::kFree || v.state == Voice::State::kEnded) return v;
  }
  Voice* victim = nullptr;
  for (Voice& v : voices_) {
    const bool better = !victim || (victim->loop && !v.loop) || (victim->loop == v.loop && v.order < victim->order);
    if (better) victim = &v;
  }
  return *victim;
}

VoiceId Mixer::Play(SourceId source, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip || clip->frames() == 0) return {};
  CollectEnded();
  const AudioClip& clipRef = *clip;
  // Made here, outside the lock, the first time a clip is heard; a silent mixer never needs the samples.
  const AudioClip::Sample* data = silent_ ? nullptr : clip->data();
  VoiceId id;
  {
    std::lock_guard lock(mutex_);
    if (!SourceValid(source)) return {};
    Voice& v = TakeSlot();
    const std::uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{};
    v.data = data;
    v.frames = clip->frames();
    v.channels = clip->channels();
    v.rateScale = static_cast<double>(clip->sampleRate()) / sampleRate_;
    v.clip = std::move(clip);
    v.volume = std::max(0.0f, params.volume);
    v.pitch = std::max(0.0f, params.pitch);
    v.pan = std::clamp(params.pan, -1.0f, 1.0f);
    v.loop = params.loop;
    v.source = source;
    v.generation = generation;
    v.order = ++startCounter_;
    v.state = Voice::State::kPlaying;
    const Source& s = sources_[source];
    v.gain = v.rampTarget = s.mute ? 0 : v.volume * s.volume;
    id = VoiceId{static_cast<std::uint32_t>(&v - voices_.data()), generation};
  }
  if (observer_) observer_(clipRef, source);
  return id;
}

// Needs mutex_ held. Stopping and ended voices are still found until their slot is freed or
// reused, so callers that care whether the voice plays check its state as well.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (!id || id.slot >= voices_.size()) return nullptr;
  Voice& v = voices_[id.slot];
  return v.generation == id.generation && v.state != Voice::State::kFree ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::BeginStop(Voice& voice) {
  // A second stop must not restart the fade, and free or ended slots must not come back to life.
  if (voice.state != Voice::State::kPlaying) return;
  voice.state = Voice::State::kStopping;
  voice.rampTarget = -1;  // forces Mix to start a fresh ramp down to silence
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) BeginStop(*v);
}

void Mixer::StopSource(SourceId source) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.source == source) BeginStop(v);
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) BeginStop(v);
}

void Mixer::SetVoiceLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetVoicePitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->pitch = std::max(0.0f, pitch);
}

void Mixer::SetVoiceVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->volume = std::max(0.0f, volume);
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && v->state == Voice::State::kPlaying;
}

bool Mixer::IsSourcePlaying(SourceId source) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && v.state == Voice::State::kPlaying; });
}

int Mixer::PlayingVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.state == Voice::State::kPlaying; }));
}

float Mixer::VoiceTime(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  if (!v || v->state != Voice::State::kPlaying) return 0;
  // position counts clip frames, so the clip's own rate converts it: frame 22050 of a 44100 Hz
  // clip is 0.5 s, whatever the pitch.
  return static_cast<float>(v->position / v->clip->sampleRate());
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::max(0.0f, volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Mixer::SetSilent(bool silent) { silent_ = silent; }

void Mixer::SetPlayObserver(std::function<void(const AudioClip&, SourceId)> observer) {
  observer_ = std::move(observer);
}

void Mixer::CollectEnded() {
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
  {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (v.state != Voice::State::kEnded) continue;
      // Moving the pointer out leaves the last reference, if this is it, to be dropped when the
      // array goes out of scope. The slot keeps its generation for the next Play.
      released[i] = std::move(v.clip);
      v.data = nullptr;
      v.state = Voice::State::kFree;
    }
  }
  // The clips are released here, outside the lock.
}

void Mixer::Mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  std::lock_guard lock(mutex_);
  // Returns before any voice or the limiter runs, so positions, fades and the master ramp all
  // freeze and resume where they were.
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.Audible()) MixVoice(v, out, frames);
  }
  Limit(out, frames);
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const Source& s = sources_[v.source];
  const float target = v.state == Voice::State::kStopping || s.mute ? 0 : v.volume * s.volume;
  if (target != v.rampTarget) {
    v.rampTarget = target;
    v.rampLeft = kRampFrames;
    v.rampStep = (target - v.gain) / kRampFrames;
  }
  const float pan = std::clamp(v.pan + s.pan, -1.0f, 1.0f);
  const float left = PanLeft(pan);
  const float right = PanRight(pan);
  const double rate = std::min<double>(kMaxRate, v.pitch * s.pitch) * v.rateScale;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= static_cast<double>(v.frames)) {
      if (!v.loop) {
        v.state = Voice::State::kEnded;
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(v.frames));
    }
    if (v.state == Voice::State::kStopping && v.rampLeft == 0) {
      v.state = Voice::State::kEnded;
      return;
    }
    if (v.data) {
      const auto index = static_cast<std::int64_t>(v.position);
      const auto fraction = static_cast<float>(v.position - static_cast<double>(index));
      const float first = v.Read(index, fraction, 0) * v.gain;
      const float second = v.channels == 2 ? v.Read(index, fraction, 1) * v.gain : first;
      out[2 * i] += first * left;
      out[2 * i + 1] += second * right;
    }
    if (v.rampLeft > 0 && --v.rampLeft == 0) {
      v.gain = v.rampTarget;
    } else if (v.rampLeft > 0) {
      v.gain += v.rampStep;
    }
    v.position += rate;
  }
}

void Mixer::Limit(float* out, int frames) {
  // Per-frame decay: at 48 kHz this is exp(-1/7200), which lets the envelope fall to about 37% in
  // 0.15 s.
  const float release = std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate_)));
  const float masterStep = (master_ - appliedMaster_) / kRampFrames;
  for (int i = 0; i < frames; ++i) {
    if (appliedMaster_ != master_) {
      // Snaps to the target when one step or less remains, so rounding cannot carry it past.
      appliedMaster_ = std::abs(master_ - appliedMaster_) <= std::abs(masterStep) ? master_ : appliedMaster_ + masterStep;
    }
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    // A NaN or infinity becomes silence here; a NaN let through could lodge in the envelope and
    // spoil later blocks.
    l = std::isfinite(l) ? l * appliedMaster_ : 0;
    r = std::isfinite(r) ? r * appliedMaster_ : 0;
    const float peak = std::max(std::abs(l), std::abs(r));
    // Rises at once with a peak and falls slowly. As it is never below the current peak, the gain
    // derived from it also holds that peak down.
    limiterEnvelope_ = std::max(peak, limiterEnvelope_ * release);
    if (limiterEnvelope_ > kKnee) {
      const float room = kCeiling - kKnee;
      // An envelope of 1.0 gives 0.7 + 0.28 * tanh(0.3 / 0.28), about 0.92. Both channels get the
      // same gain, which keeps the stereo image in place.
      const float bent = kKnee + room * std::tanh((limiterEnvelope_ - kKnee) / room);
      const float gain = bent / limiterEnvelope_;
      l *= gain;
      r *= gain;
    }
  }
}

}  // namespace engine
