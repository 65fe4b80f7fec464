// DisableVSync: the frame-rate target, once.
#include "game/settings/DisableVSync.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace parkwell {

// Sets the render system's target frame rate to 0 once, in Start; without a render system nothing
// changes.
void DisableVSync::Start() {
  if (auto* render = world().GetSystem<engine::RenderSystem>()) render->quality().targetFrameRate = 0;
}

ENGINE_REGISTER_TYPE(DisableVSync) {}

}  // namespace parkwell
