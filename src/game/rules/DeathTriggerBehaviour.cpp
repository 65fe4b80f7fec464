// Registers the death trigger's mark for scenes and templates.
#include "game/rules/DeathTriggerBehaviour.h"

#include "engine/core/Reflection.h"

namespace parkwell {

ENGINE_REGISTER_TYPE(DeathTriggerBehaviour) {}

}  // namespace parkwell
