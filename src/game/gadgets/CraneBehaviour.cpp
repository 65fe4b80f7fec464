// The crane's load, shown and hidden by its animation events.
#include "game/gadgets/CraneBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace parkwell {

// Both animation events end in ShowProp, which checks propIndex against propObjs and then switches
// that one object on or off. A bad index or an empty slot is logged and leaves the scene as it
// was.
void CraneBehaviour::PickupProp() { ShowProp(true); }

void CraneBehaviour::PutDownProp() { ShowProp(false); }

void CraneBehaviour::ShowProp(bool shown) {
  // The sign is tested before the cast, since -1 as size_t would turn into a huge number; with an
  // empty list even index 0 is refused.
  if (propIndex < 0 || static_cast<std::size_t>(propIndex) >= propObjs.size()) {
    engine::log::Error("Crane '{}': propIndex {} names none of its {} props", sceneObject().path(), propIndex,
                       propObjs.size());
    return;
  }
  if (const engine::Ref<engine::SceneObject>& prop = propObjs[static_cast<std::size_t>(propIndex)]) {
    prop->SetActive(shown);
  } else {
    engine::log::Error("Crane '{}': prop {} is missing", sceneObject().path(), propIndex);
  }
}

ENGINE_REGISTER_TYPE(CraneBehaviour) {
  type.Field("propObjs", &CraneBehaviour::propObjs);
  type.Field("propIndex", &CraneBehaviour::propIndex);
  type.Method("PickupProp", &CraneBehaviour::PickupProp);
  type.Method("PutDownProp", &CraneBehaviour::PutDownProp);
}

}  // namespace parkwell
