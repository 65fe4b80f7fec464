// The animator's parameters, state machine and blending.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Runs a state machine over the states of an AnimatorController. Setters write parameters into
// values_ by index; Advance then moves the current state on, fires its events, tests the
// transitions against those values and applies the sampled pose to the object. During a blend,
// from_ holds the state being left beside current_. bound_ records which controller values_ and
// the state indices belong to, so EnsureBound has to run before a value is written or a state
// entered. Play, CrossFade, Rebind and the transitions start a state through Enter.
template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {
      {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

// Two field names lead to the same controller member, so a scene may use either.
ENGINE_REGISTER_TYPE(Animator) {
  type.Field("controller", &Animator::controller);
  type.Field("runtimeAnimatorController", &Animator::controller);
  type.Field("speed", &Animator::speed);
  type.Field("updateMode", &Animator::updateMode);
  type.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  // The casts choose the overloads that take a name. Each of these methods is overloaded, so its
  // bare address would be ambiguous.
  type.Method("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger));
  type.Method("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger));
  type.Method("SetBool", static_cast<void (Animator::*)(std::string_view, bool)>(&Animator::SetBool));
  type.Method("SetInteger", static_cast<void (Animator::*)(std::string_view, int)>(&Animator::SetInteger));
  type.Method("SetFloat", static_cast<void (Animator::*)(std::string_view, float)>(&Animator::SetFloat));
  type.Method("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play));
  type.Method("Rebind", &Animator::Rebind);
}

// The hash is compared with both stored ones, so "Run" and "Base Layer.Run" both match a state
// named Run.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, ParameterType type) const {
  const int index = controller ? controller->FindParameter(name) : -1;
  // A parameter of another type counts as missing: SetFloat on an Int parameter logs a warning and
  // changes nothing. The index test comes first, so a null controller is never followed.
  if (index < 0 || controller->parameters[index].type != type) {
    log::Warn("animator on {}: no parameter '{}' of that type", sceneObject().path(), name);
    return -1;
  }
  return index;
}

// Getters are const and cannot bind, so a parameter without an entry in values_ reads as the
// default that Rebind would give it, 0 for a trigger. A failed lookup (-1) also reads as 0.
float Animator::ParameterValue(int parameter) const {
  if (parameter < 0) return 0;
  if (static_cast<std::size_t>(parameter) < values_.size()) return values_[parameter];
  return controller->parameters[parameter].type == ParameterType::Trigger ? 0
                                                                          : controller->parameters[parameter].defaultValue;
}

// Compares addresses, so any change of controller, also to null, drops all values and the running
// state; assigning the same controller again keeps them.
void Animator::EnsureBound() {
  if (controller.get() != bound_) Rebind();
}

int Animator::Parameter(int id, ParameterType type) const {
  const int index = controller ? controller->FindParameterByHash(id) : -1;
  if (index < 0 || controller->parameters[index].type != type) {
    log::Warn("animator on {}: no parameter with hash {} of that type", sceneObject().path(), id);
    return -1;
  }
  return index;
}

// Ignores the -1 of a failed lookup, which has already been logged. There is no upper bound check:
// the caller must have called EnsureBound, which gives values_ one entry per parameter.
void Animator::Set(int parameter, float value) {
  if (parameter >= 0) values_[parameter] = value;
}

// Setters bind a controller given after Awake before they look the parameter up.
void Animator::SetBool(std::string_view name, bool value) {
  EnsureBound();
  Set(Parameter(name, ParameterType::Bool), value);
}
// Integers are kept as floats, which hold whole numbers exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  EnsureBound();
  Set(Parameter(name, ParameterType::Int), static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
  EnsureBound();
  Set(Parameter(name, ParameterType::Float), value);
}
// The trigger stays at 1 across frames until a transition with a condition on it is taken, or
// until ResetTrigger or Rebind clears it.
void Animator::SetTrigger(std::string_view name) {
  EnsureBound();
  Set(Parameter(name, ParameterType::Trigger), 1);
}
void Animator::ResetTrigger(std::string_view name) {
  EnsureBound();
  Set(Parameter(name, ParameterType::Trigger), 0);
}
bool Animator::GetBool(std::string_view name) const { return ParameterValue(Parameter(name, ParameterType::Bool)) != 0; }
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(ParameterValue(Parameter(name, ParameterType::Int)));
}
float Animator::GetFloat(std::string_view name) const { return ParameterValue(Parameter(name, ParameterType::Float)); }

void Animator::SetBool(int id, bool value) {
  EnsureBound();
  Set(Parameter(id, ParameterType::Bool), value);
}
void Animator::SetInteger(int id, int value) {
  EnsureBound();
  Set(Parameter(id, ParameterType::Int), static_cast<float>(value));
}
void Animator::SetFloat(int id, float value) {
  EnsureBound();
  Set(Parameter(id, ParameterType::Float), value);
}
void Animator::SetTrigger(int id) {
  EnsureBound();
  Set(Parameter(id, ParameterType::Trigger), 1);
}
void Animator::ResetTrigger(int id) {
  EnsureBound();
  Set(Parameter(id, ParameterType::Trigger), 0);
}
bool Animator::GetBool(int id) const { return ParameterValue(Parameter(id, ParameterType::Bool)) != 0; }
int Animator::GetInteger(int id) const { return static_cast<int>(ParameterValue(Parameter(id, ParameterType::Int))); }
float Animator::GetFloat(int id) const { return ParameterValue(Parameter(id, ParameterType::Float)); }

// ---------------------------------------------------------------- states

void Animator::Rebind() {
  values_.clear();
  // Recorded before the early returns, so that a null controller or one without states also counts
  // as bound and EnsureBound does not rebind on each call.
  bound_ = controller.get();
  blending_ = false;
  current_ = Playing{};
  if (!controller) return;
  for (const AnimatorParameter& p : controller->parameters) {
    // Pushed in the controller's order, since conditions and lookups use the same index. A trigger
    // starts unset whatever its default says.
    values_.push_back(p.type == ParameterType::Trigger ? 0 : p.defaultValue);
  }
  if (controller->states.empty()) return;  // a controller built in code may have none yet
  // The clamp keeps a default state set in code within range: with 3 states, 7 becomes 2 and -1
  // becomes 0.
  Enter(std::clamp(controller->defaultState, 0, static_cast<int>(controller->states.size()) - 1), 0, 0);
}

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
  // With keepStateOnDisable on, values and state survive unless the controller was exchanged in
  // the meantime.
  if (!keepStateOnDisable || bound_ != controller.get()) Rebind();
}

// normalizedTime is a fraction of the clip: 0.5 in a 2 second clip starts at 1 second. An unknown
// name leaves the running state as it is.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  EnsureBound();
  const int state = controller ? controller->FindState(stateName) : -1;
  if (state < 0) {
    log::Warn("animator on {}: no state '{}'", sceneObject().path(), stateName);
    return;
  }
  Enter(state, normalizedTime, 0);
}

void Animator::Play(int stateHash, float normalizedTime) {
  EnsureBound();
  const int state = controller ? controller->FindStateByHash(stateHash) : -1;
  if (state < 0) {
    log::Warn("animator on {}: no state with hash {}", sceneObject().path(), stateHash);
    return;
  }
  Enter(state, normalizedTime, 0);
}

// A duration of 0 or less makes Enter switch at once, as Play does.
void Animator::CrossFade(std::string_view stateName, float duration) {
  EnsureBound();
  const int state = controller ? controller->FindState(stateName) : -1;
  if (state < 0) {
    log::Warn("animator on {}: no state '{}'", sceneObject().path(), stateName);
    return;
  }
  Enter(state, 0, duration);
}

bool Animator::HasState(int, int stateHash) const { return controller && controller->FindStateByHash(stateHash) >= 0; }

// Blends only when there is a state to leave. from_ takes over the time of the state being left,
// so that state carries on from where it was. There is room for one outgoing state: entering C
// while A still blends into B blends from B to C, and A no longer counts.
void Animator::Enter(int state, float normalizedTime, float blend) {
  if (blend > 0 && current_.state >= 0) {
    from_ = current_;
    blending_ = true;
    blendTime_ = 0;
    blendDuration_ = blend;
  } else {
    blending_ = false;
  }
  // Starts out fresh, so that the first Step includes events at the exact start time.
  current_ = Playing{state, 0, true};
  const AnimatorState& s = controller->states[state];
  if (s.clip) current_.time = normalizedTime * s.clip->length;
}

// During a blend this describes the state being entered, as Enter makes it current at the start of
// the blend. Without a controller or state the defaults are returned.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!controller || current_.state < 0) return info;
  const AnimatorState& s = controller->states[current_.state];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.nameHash = s.fullPathHash;
  info.normalizedTime = NormalizedTime(current_);
  info.length = s.clip ? s.clip->length : 0;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

// Counts passes: 5 seconds into a 2 second clip gives 2.5. A state without a clip, or with one of
// no length, reads as 1, which avoids dividing by zero and lets a state that does not loop meet an
// exit time of 1 straight away.
float Animator::NormalizedTime(const Playing& p) const {
  const AnimatorState& s = controller->states[p.state];
  if (!s.clip || s.clip->length <= 0) return 1;
  return static_cast<float>(p.time / s.clip->length);
}

// ---------------------------------------------------------------- playback

void Animator::Step(Playing& p, float delta, bool fireEvents) {
  const AnimatorState& s = controller->states[p.state];
  const double before = p.time;
  p.time += static_cast<double>(delta) * s.speed;
  const bool includeStart = p.fresh;
  // Both writes to p come before any event is sent. p may be current_, which an operation can
  // replace through Play, and a later write would then land in the new state.
  p.fresh = false;
  if (!fireEvents || !s.clip) return;
  // From copies: an event's operation may set parameters or play another state.
  const AnimationClipPtr clip = s.clip;
  const AnimatorControllerPtr keep = controller;
  const WrapMode wrap = s.loop ? WrapMode::Loop : WrapMode::Once;
  const double after = p.time;
  SceneObject& target = sceneObject();
  ForEachEventPassed(*clip, wrap, before, after, includeStart,
                     [&target](const AnimationEvent& e) { SendAnimationEvent(target, e); });
}

// All conditions must hold. An empty list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v != 0; break;
      case ConditionMode::IfNot: holds = v == 0; break;
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
      // Both sides are rounded to whole numbers first: a value of 3 equals a threshold of 2.6.
      case ConditionMode::Equals: holds = std::lround(v) == std::lround(c.threshold); break;
      case ConditionMode::NotEqual: holds = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

// Times are in passes of the clip. With exit time 0.75 on a loop, a frame from 1.7 to 1.8 takes
// the floor from 0 to 1 and so crosses it; the next frame, 1.8 to 1.9, stays at 1 and does not.
// Otherwise the test stays true once the time is reached, so a condition may still be met later.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
  if (!t.hasExitTime) return true;
  const bool loop = controller->states[current_.state].loop;
  // On a loop, an exit time below 1 comes round once per pass: it is reached when this frame crosses it.
  if (loop && t.exitTime < 1) return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
  return after >= t.exitTime;
}

void Animator::TryTransitions(float normalizedBefore) {
  const float normalizedAfter = NormalizedTime(current_);
  // "Any" transitions first, as their conditions are usually the urgent ones; one transition per frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller->transitions) {
      // An "Any" transition (from below 0) is skipped while its target is already current; a bool
      // that stays true would otherwise restart that state every frame. Within a pass, the earlier
      // transition in the list wins.
      const bool fromHere = pass == 0 ? (t.from < 0 && t.to != current_.state) : t.from == current_.state;
      if (!fromHere || !ConditionsHold(t)) continue;
      // Exit times are tested only for transitions that leave a particular state.
      if (t.from >= 0 && !ExitTimeReached(t, normalizedBefore, normalizedAfter)) continue;
      // Triggers are used up only here, once the transition is certain, and only those it names;
      // others stay set for later frames.
      for (const AnimatorCondition& c : t.conditions) {
        if (controller->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
      }
      Enter(t.to, 0, t.duration);
      return;
    }
  }
}

void Animator::Sample(const Playing& p, float weight) {
  const AnimatorState& s = controller->states[p.state];
  if (!s.clip) return;
  s.clip->Sample(LocalTime(p.time, *s.clip, s.loop ? WrapMode::Loop : WrapMode::Once), weight, pose_);
}

void Animator::Advance(const Time& time) {
  EnsureBound();
  if (!controller || current_.state < 0) return;
  const float delta = (updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed;
  // Taken before Step moves the time, since a looping exit time is found by comparing both ends of
  // the frame.
  const float normalizedBefore = NormalizedTime(current_);
  Step(current_, delta, true);
  // current_ and from_ index the states of the bound controller and must not be looked up in
  // another one.
  if (controller.get() != bound_) return;  // an event swapped the controller: it starts next frame
  if (blending_) {
    Step(from_, delta, false);  // the state blending out keeps moving but no longer sends events
    // Blend time follows the animator's speed but not the state's: at speed 2, a blend of 0.5
    // seconds is over in 0.25.
    blendTime_ += delta;
    if (blendTime_ >= blendDuration_) blending_ = false;
  }
  TryTransitions(normalizedBefore);
  if (blending_) {
    // At 0.1 of 0.4 seconds the weights are 0.75 for from_ and 0.25 for current_. A blend that
    // TryTransitions has just begun has blendTime_ 0, so this frame still shows from_ alone.
    const float w = blendDuration_ > 0 ? std::min(1.0f, blendTime_ / blendDuration_) : 1.0f;
    Sample(from_, 1 - w);
    Sample(current_, w);
  } else {
    Sample(current_, 1);
  }
  pose_.Apply(sceneObject());
}

}  // namespace engine
