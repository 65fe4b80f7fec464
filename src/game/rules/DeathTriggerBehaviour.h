// The mark of a death trigger: a trigger volume that ends the level when the player's vehicle enters it.
// For now only the mark, which the door triggers of a level recognise; the vehicle's obstacle behaviour fails
// the level on volumes tagged "Death".
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class DeathTriggerBehaviour : public engine::Behaviour {};

}  // namespace parkwell
