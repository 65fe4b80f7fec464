// Running the effects in their order.
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/fx/CameraShake.h"
#include "engine/fx/CinematicRig.h"

namespace engine {

FxSystem& FxSystem::Of(World& world) {
  if (auto* system = world.GetSystem<FxSystem>()) return *system;
  return *world.AddSystem(std::make_unique<FxSystem>(), kOrder);
}

Tweens& TweensOf(World& world) { return FxSystem::Of(world).tweens(); }

// A disabled shake stays listed, so enabling it again must not add it twice: a second ApplyOffset
// in the same frame would save the already shaken pose as the camera's own.
void FxSystem::AddShake(CameraShake& shake) {
  if (std::find(shakes_.begin(), shakes_.end(), &shake) == shakes_.end()) shakes_.emplace_back(&shake);
}

void FxSystem::AddRig(CinematicRig& rig) {
  if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.emplace_back(&rig);
}

void FxSystem::OnLateFrame(World& world) {
  // Rigs must come before shakes, since Follow overwrites the camera's pose and would wipe out an
  // offset already applied.
  tweens_.Advance(world.time());
  // Disabled rigs are dropped here and come back through AddRig when they are enabled again.
  std::erase_if(rigs_, [](const Ref<CinematicRig>& r) { return !r || !r->isActiveAndEnabled(); });
  for (const Ref<CinematicRig>& rig : rigs_) rig->Follow();
  std::erase_if(shakes_, [](const Ref<CameraShake>& s) { return !s; });
  for (const Ref<CameraShake>& shake : shakes_) {
    if (shake->isActiveAndEnabled()) shake->ApplyOffset(world.time().deltaTime, world.time().unscaledDeltaTime);
  }
}

void FxSystem::OnEndOfFrame(World&) {
  for (const Ref<CameraShake>& shake : shakes_) {
    if (shake) shake->RemoveOffset();
  }
}

}  // namespace engine
