// What turns the stash pickups of Collectables.h into a hunt: a goal that opens once the level's stash score
// has reached its target, and the blast of a bomb, which costs the car health the way a broken rule does.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace parkwell {

class StashManager;

// Runs `onReached` once, the first frame the stash score stands at `pointsNeeded` or more (a score that drops
// again later does not take it back).
class StashGoal : public engine::Behaviour {
 public:
  engine::Ref<StashManager> manager;
  int pointsNeeded = 300;
  engine::CallList onReached;

  void Update() override;
  bool reached() const { return reached_; }

 private:
  bool reached_ = false;
};

// While enabled, every bomb the car sets off takes `penalty` off its health through the penalty steps (the
// level fails on a blast that finds the health used up; an invincible car takes nothing).
class BombDamage : public engine::Behaviour {
 public:
  float penalty = 0.2f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::StaticEvent::Subscription onBomb_;
};

}  // namespace parkwell
