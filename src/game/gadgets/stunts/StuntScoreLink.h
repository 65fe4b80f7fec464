// Hands the spawned vehicle to the heads-up drift and jump counters while the player drives freely in the open
// world, and fades a score while it waits to be put away. The scene holds the counters and their labels but
// cannot name the vehicle, which is made at run time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gadgets/stunts/StuntScores.h"

namespace parkwell {

// Stunts count only in the free drive: in a level or a challenge against the clock the counters get no vehicle
// (so they change nothing) and their labels are put away. Once a stunt is over its label fades (through a
// `CanvasGroup` on the label, if it has one) to `fadedAlpha` in a moment and stays so until the counter hides it;
// a stunt begun meanwhile brings it back at once.
class StuntScoreLink : public engine::Behaviour {
 public:
  engine::Ref<DriftScoreManager> drift;
  engine::Ref<JumpScoreManager> jump;
  float fadedAlpha = 0.25f;

  void Update() override;

 private:
  // The counter's own vehicle reference and score are passed beside it: each counter names them its own way.
  void Link(StuntScore& counter, engine::Ref<engine::VehicleController>& playerCar, int& score,
            engine::VehicleController* car, float& overFor);
  float driftOverFor_ = 0;  // seconds since the stunt was last under way
  float jumpOverFor_ = 0;
};

}  // namespace parkwell
