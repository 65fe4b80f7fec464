// The base of the two components that play clips (Animator and the legacy Animation): they sign up with the
// world's animation system, which advances them after LateUpdate while they are enabled on an active object.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AnimationPlayer : public Behaviour {
 public:
  // One frame of playback: advance time, fire events, change state, write the pose.
  virtual void Advance(const Time& time) = 0;

 protected:
  void OnAttached() override;
};

}  // namespace engine
