// What turns the stash pickups of Collectables.h into a hunt: a goal that opens once the level's stash score
// (with what its drive-through stash boxes have paid) has reached its target, and the blast of a bomb, which costs
// the car health the way a broken rule does until the car has picked up the hunt's defuse kit.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

#include <vector>

namespace parkwell {

class BombDefuser;
class StashBoxBehavior;
class StashManager;

// Runs `onReached` once, the first frame the stash score and the points paid by `boxes` together stand at
// `pointsNeeded` or more (a score that drops again later does not take it back).
class StashGoal : public engine::Behaviour {
 public:
  engine::Ref<StashManager> manager;
  std::vector<engine::Ref<StashBoxBehavior>> boxes;
  int pointsNeeded = 300;
  engine::CallList onReached;

  void Update() override;
  bool reached() const { return reached_; }
  int points() const;

 private:
  bool reached_ = false;
};

// While enabled, every bomb the car sets off takes `penalty` off its health through the penalty steps (the
// level fails on a blast that finds the health used up; an invincible car takes nothing). A hunt with a
// `defuser` (a kit the car picks up by running it over) makes its bombs harmless once the kit is gone.
class BombDamage : public engine::Behaviour {
 public:
  float penalty = 0.2f;
  engine::Ref<BombDefuser> defuser;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool defused() const { return hadDefuser_ && !defuser; }

 private:
  engine::StaticEvent::Subscription onBomb_;
  bool hadDefuser_ = false;
};

}  // namespace parkwell
