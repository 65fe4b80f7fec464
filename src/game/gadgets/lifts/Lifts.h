// Platforms that carry the vehicle up or down: an elevator moved by code, a lift played by its animation (whose
// events take the controls away and give them back), and lifts that play up or down, alternating, whenever the
// vehicle reaches any lift trigger of the level. While it rides, the vehicle is a child of the platform and held
// in place horizontally.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "game/gadgets/pickups/Collectables.h"

namespace parkwell {

// The vehicle a player-tagged collider belongs to: its body's object (our vehicles carry their colliders on a
// child), or the collider's own object.
engine::SceneObject& RidingObject(engine::Collider& collider);

class ElevatorBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> upPosition, downPosition;  // only their heights count
  float timerTime = 0;  // seconds of movement
  float speed = 0;      // fraction of the remaining height covered per frame, 0..1
  bool goUp = false;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence Ride(engine::Ref<engine::SceneObject> vehicle);
  engine::Sequence Release(engine::Ref<engine::SceneObject> vehicle);
};

class LiftAnimation : public engine::Behaviour {
 public:
  bool goUp = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> otherTransform;  // the vehicle that came in
  int liftUpStringToHash = 0, liftDownStringToHash = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Called by events placed in the lift's animations.
  void AnimationStart();
  void AnimationEnd();
};

class LiftAnimationBehaviour : public engine::Behaviour {
 public:
  enum class Move { up = 0, down = 1 };
  Move move = Move::up;
  int liftUpAnimation = 0, liftDownAnimation = 0;
  engine::Ref<engine::Animator> liftAnimator;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetAnimation(bool state);
  void PlayLiftAnimation();

 private:
  engine::Sequence ChangeDirection(Move next);
  engine::StaticEvent::Subscription onLift_;
};

// A lift trigger: collecting it plays every lift of the level; the vehicle driving in rides with the trigger's
// object for five seconds.
class LiftEntered : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnLiftEntered;
  void OnCollect() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence Detach(engine::Ref<engine::SceneObject> vehicle);
};

}  // namespace parkwell
