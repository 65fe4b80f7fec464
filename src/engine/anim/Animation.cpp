// Legacy clip playback: states with weights, fades and wrap modes.
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

template <>
struct EnumNames<WrapMode> {
  static constexpr std::pair<const char*, WrapMode> values[] = {{"Default", WrapMode::Default},
                                                                {"Once", WrapMode::Once},
                                                                {"Loop", WrapMode::Loop},
                                                                {"PingPong", WrapMode::PingPong},
                                                                {"ClampForever", WrapMode::ClampForever}};
};

ENGINE_REGISTER_TYPE(Animation) {
  type.Field("clip", &Animation::clip);
  type.Field("clips", &Animation::clips);
  type.Field("playAutomatically", &Animation::playAutomatically);
  type.Field("wrapMode", &Animation::wrapMode);
  type.Method("Play", static_cast<bool (Animation::*)(std::string_view)>(&Animation::Play));
  type.Method("CrossFade", &Animation::CrossFade);
  type.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
  if (!c) return;
  for (AnimationState& s : states_) {
    if (s.name == name) {
      s.clip = std::move(c);
      return;
    }
  }
  AnimationState s;
  s.name = std::move(name);
  s.clip = std::move(c);
  states_.push_back(std::move(s));
}

// Clips given as fields become states; the default clip is one of them even if the list leaves it out.
void Animation::Collect() {
  if (clip && !Find(clip->name())) AddClip(clip, clip->name());
  for (const AnimationClipPtr& c : clips) {
    if (c && !Find(c->name())) AddClip(c, c->name());
  }
}

AnimationState* Animation::Find(std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
  Collect();
  return Find(name);
}

void Animation::Awake() { Collect(); }

void Animation::OnEnable() {
  if (playAutomatically && clip && !isPlaying()) Play();
}

bool Animation::Play() { return clip && Play(clip->name()); }

bool Animation::Play(std::string_view name) {
  AnimationState* s = State(name);
  if (!s) return false;
  PlayOnly(*s, 0);
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  if (AnimationState* s = State(name)) PlayOnly(*s, fadeLength);
}

void Animation::PlayOnly(AnimationState& target, float fadeLength) {
  for (AnimationState& s : states_) {
    const bool isTarget = &s == &target;
    if (isTarget && !s.enabled) {
      s.time = 0;
      s.fresh = true;
      s.weight = fadeLength > 0 ? 0 : 1;
    }
    if (isTarget) s.enabled = true;
    s.targetWeight = isTarget ? 1 : 0;
    s.fadeRate = fadeLength > 0 ? 1 / fadeLength : 0;
    if (s.fadeRate == 0) s.weight = s.targetWeight;
    if (!isTarget && s.weight <= 0) s.enabled = false;
  }
}

void Animation::Stop() {
  for (AnimationState& s : states_) Stop(s.name);
}

void Animation::Stop(std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name != name) continue;
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.targetWeight = 0;
  }
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const AnimationState& s) { return s.enabled && s.name == name; });
}

WrapMode Animation::WrapOf(const AnimationState& s) const {
  return EffectiveWrap(s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode, *s.clip);
}

void Animation::StepState(AnimationState& s, float delta) {
  const double before = s.time;
  s.time += static_cast<double>(delta) * s.speed;
  const bool includeStart = s.fresh;
  s.fresh = false;
  if (s.fadeRate > 0) {
    const float step = delta * s.fadeRate;
    s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                         : std::max(s.targetWeight, s.weight - step);
    // Rounding would leave a fade a hair short of its end, and the old clip playing on for a frame.
    if (std::abs(s.weight - s.targetWeight) < 1e-4f) s.weight = s.targetWeight;
  }
  // Only the clip fading in (or playing) sends events; one fading out has had its turn. Events go last, from
  // copies: an operation they call may play, stop or add clips, which changes the states.
  if (s.targetWeight <= 0) return;
  const AnimationClipPtr clip = s.clip;
  const WrapMode wrap = WrapOf(s);
  const double after = s.time;
  SceneObject& target = sceneObject();
  ForEachEventPassed(*clip, wrap, before, after, includeStart,
                     [&target](const AnimationEvent& e) { SendAnimationEvent(target, e); });
}

void Animation::Advance(const Time& time) {
  const float delta = time.deltaTime;
  // By index: events may change the list of states while it is walked.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].enabled || !states_[i].clip) continue;
    StepState(states_[i], delta);
    AnimationState& s = states_[i];
    if (!s.enabled || !s.clip) continue;  // stopped by one of its events
    const WrapMode wrap = WrapOf(s);
    s.clip->Sample(LocalTime(s.time, *s.clip, wrap), s.weight, pose_);
    // A clip played once stops after showing its last pose; one faded out stops when its weight is gone.
    const bool ended = wrap == WrapMode::Once && s.time >= s.clip->length;
    if (ended || (s.targetWeight <= 0 && s.weight <= 0)) {
      s.enabled = false;
      s.weight = 0;
      if (ended) s.time = 0;
    }
  }
  pose_.Apply(sceneObject());
}

}  // namespace engine
