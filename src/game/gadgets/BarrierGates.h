// The two barriers of a level: the guarded gate whose arm lifts while the player's vehicle waits in front of it
// (and whose guard salutes meanwhile), and the barrier that gives way when the vehicle drives into it.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace parkwell {

// On the gate's trigger volume, beside the animator that moves its arm. A vehicle is built of several
// colliders: the gate opens when the first of them comes in and closes when the last has left, so the arm
// stays up and the guard keeps saluting for as long as any part of the vehicle is inside.
class BarrierGateBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> barrierAnimatior;
  engine::Ref<engine::Animator> soldierAnimator;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Forget(const engine::Collider& collider);
  void Salute(bool on);
  std::vector<engine::Ref<engine::Collider>> inside_;
};

// A barrier the player's vehicle pushes through: its solid box switches off and its animation is told to stop.
class BarrierAnimatorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::BoxCollider> boxCollider;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace parkwell
