// Motion effects for scenery: a back-and-forth swing, a constant spin, an object that turns with the player's
// vehicle when it is near, and a figure that plays a random exercise every few seconds.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace parkwell {

// Swings between where it stood before its first frame and that place + `movementVector`, once per `period`.
class Oscillation : public engine::Behaviour {
 public:
  engine::Vec3 movementVector{0, 0, 0};
  float period = 2;          // seconds; 0 or less stands still
  float movementFactor = 0;  // 0..1, the last value
  engine::Vec3 startingPosition{0, 0, 0};

  void Start() override;
  void Update() override;
};

// Spins about its own x, y or z axis (the first flag set) every physics step: `forword` turns the negative way,
// otherwise `reverse` the positive way; with neither it stands still.
class rotateAnyObj : public engine::Behaviour {
 public:
  float speed = 50;  // degrees per second
  bool xx = false;
  bool yy = false;
  bool zz = false;
  bool reverse = false;
  bool forword = false;

  void FixedUpdate() override;
};

// Turns towards the orientation of the player's vehicle while it is within `distance`, on every `interval`-th frame.
class LookAtPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> playerTransform;  // the spawned vehicle, taken before the first frame
  float distance = 20;
  float lerpDuration = 5;  // the blend factor per second of a single frame's time
  int interval = 3;

  void Start() override;
  void Update() override;
};

// Every `animationTime` scaled seconds sets the animator's "exerciseIndex" to a random exercise and fires
// "exercise".
class PlayRandomAnimation : public engine::Behaviour {
 public:
  float animationTime = 10;
  int totalAnimations = 1;
  engine::Ref<engine::Animator> animator;  // its own

  void Start() override;

 private:
  engine::Sequence Exercise();
};

}  // namespace parkwell
