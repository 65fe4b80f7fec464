// The simple clip player for things that need no state machine (a barrier arm, a blinking sign): named clips,
// Play, CrossFade and wrap modes. Advances in scaled time while enabled on an active object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTime.h"
#include "engine/anim/PoseBlender.h"

namespace engine {

// One clip's playback inside an Animation.
struct AnimationState {
  std::string name;
  AnimationClipPtr clip;
  WrapMode wrapMode = WrapMode::Default;  // Default takes the component's, then the clip's
  float speed = 1;
  double time = 0;
  float weight = 0;
  bool enabled = false;
  float normalizedTime() const { return clip && clip->length > 0 ? static_cast<float>(time / clip->length) : 0; }
  float length() const { return clip ? clip->length : 0; }

 private:
  friend class Animation;
  float targetWeight = 0;
  float fadeRate = 0;  // weight per second while fading; 0 jumps at once
  bool fresh = true;
};

class Animation final : public AnimationPlayer {
 public:
  AnimationClipPtr clip;  // the default clip
  std::vector<AnimationClipPtr> clips;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // Plays the default clip, or the named one, alone. False when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades the named clip in and every other one out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  void AddClip(AnimationClipPtr clip, std::string name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Null when there is no clip of that name.
  AnimationState* State(std::string_view name);

  void Awake() override;
  void OnEnable() override;
  void Advance(const Time& time) override;

 private:
  void Collect();
  AnimationState* Find(std::string_view name);
  void StepState(AnimationState& s, float delta);
  void PlayOnly(AnimationState& s, float fadeLength);
  WrapMode WrapOf(const AnimationState& s) const;

  std::vector<AnimationState> states_;
  PoseBlender pose_;
};

}  // namespace engine
