// Sign-up with the render system.
#include "engine/render/RenderComponent.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Pairs Register with Unregister on the world's RenderSystem; without one both do nothing, and
// RenderSystem::Install later registers components already there.
void RenderComponent::OnAttached() {
  if (auto* system = world().GetSystem<RenderSystem>()) system->Register(*this);
}

void RenderComponent::OnDetaching() {
  if (auto* system = world().GetSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
