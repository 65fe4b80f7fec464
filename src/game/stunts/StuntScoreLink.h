// Hands the spawned vehicle to the heads-up drift and jump counters while the player drives freely in the open
// world. The scene holds the counters and their labels but cannot name the vehicle, which is made at run time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/stunts/StuntScores.h"

namespace parkwell {

// Stunts count only in the free drive: in a level or a challenge against the clock the counters get no vehicle
// (so they change nothing) and their labels are put away.
class StuntScoreLink : public engine::Behaviour {
 public:
  engine::Ref<DriftScoreManager> drift;
  engine::Ref<JumpScoreManager> jump;

  void Update() override;
};

}  // namespace parkwell
