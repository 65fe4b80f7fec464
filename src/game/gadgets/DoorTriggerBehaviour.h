// A door's trigger volume that notes the death triggers passing through it: the last one met, and a flag that
// turns over with each of them. The door follows the flag: open while it is set, closed while it is clear (its
// animator's triggers "Open" and "Close"). A crane crossing uses it: a volume on each side of the road in the
// way of the crane's dangerous load closes the barriers as the load comes up to the road and opens them once it
// has crossed.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rules/DeathTriggerBehaviour.h"

namespace parkwell {

class DoorTriggerBehaviour : public engine::Behaviour {
 public:
  engine::Ref<DeathTriggerBehaviour> deathTrigger;
  bool deathTriggerActiveState = true;
  engine::Ref<engine::Animator> door;  // optional

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace parkwell
