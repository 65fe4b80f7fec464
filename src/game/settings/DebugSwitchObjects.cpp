// The developer tools' switch: each frame, so the tools follow the log when something turns it on or off.
#include "game/settings/DebugSwitchObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace parkwell {

void DebugSwitchObjects::Update() {
  const bool on = developerRun && engine::log::Enabled();
  for (const auto& o : objects) {
    if (o && o->activeSelf() != on) o->SetActive(on);
  }
}

ENGINE_REGISTER_TYPE(DebugSwitchObjects) { type.Field("objects", &DebugSwitchObjects::objects); }

}  // namespace parkwell
