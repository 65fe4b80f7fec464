// Plays an AnimatorController on its object: parameters set by game code drive transitions between states,
// each state plays a clip, and a transition may blend the two over a duration. Advances in scaled time, or in
// real time with updateMode UnscaledTime (menus that animate while the game is paused).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBlender.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  int fullPathHash = 0;   // of "Base Layer.<name>"
  int shortNameHash = 0;  // of the name
  int nameHash = 0;       // the same as fullPathHash
  float normalizedTime = 0;  // 1 per pass of the clip; keeps counting on a loop
  float length = 0;          // of the state's clip, seconds
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

class Animator final : public AnimationPlayer {
 public:
  AnimatorControllerPtr controller;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off: re-enabling starts again from the default state with default parameters, as a cut-scene rig needs.
  bool keepStateOnDisable = false;

  static int StringToHash(std::string_view name) { return engine::StringToHash(name); }

  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // The same by StringToHash of the parameter's name, for code that looks names up once.
  void SetBool(int id, bool value);
  void SetInteger(int id, int value);
  void SetFloat(int id, float value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  int GetInteger(int id) const;
  float GetFloat(int id) const;

  // Jumps to a state at once ("Name" or "Base Layer.Name"), cancelling any transition.
  void Play(std::string_view stateName) { Play(stateName, 0); }
  void Play(std::string_view stateName, float normalizedTime);
  void Play(int stateHash, float normalizedTime = 0);
  // Blends from the current state into another over `duration` seconds.
  void CrossFade(std::string_view stateName, float duration);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { return blending_; }
  bool HasState(int layer, int stateHash) const;
  // Puts parameters and state back to the controller's defaults.
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void Advance(const Time& time) override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;      // seconds into the state, counting on across loops
    bool fresh = true;    // not advanced yet since it began: an event at time 0 still fires
  };
  int Parameter(std::string_view name, ParameterType type) const;
  int Parameter(int id, ParameterType type) const;
  void Set(int parameter, float value);
  float ParameterValue(int parameter) const;
  // A controller given in code after Awake is taken up on first use.
  void EnsureBound();
  float NormalizedTime(const Playing& p) const;
  void Step(Playing& p, float delta, bool fireEvents);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
  void TryTransitions(float normalizedBefore);
  void Enter(int state, float normalizedTime, float blend);
  void Sample(const Playing& p, float weight);

  std::vector<float> values_;  // by parameter index; bools and triggers 0 or 1
  Playing current_;
  Playing from_;               // the state blending out, while blending_
  bool blending_ = false;
  float blendTime_ = 0;
  float blendDuration_ = 0;
  PoseBlender pose_;
  const AnimatorController* bound_ = nullptr;
};

}  // namespace engine
