// A copy of how a car looks, without anything that acts: only its mesh renderers, placed as on the car, under
// one new root. Nothing of physics (no body, no collider, no trigger) and no behaviour of the car comes with it,
// so the copy can stand where the car stands without touching it, and no sensor ray or trigger meets it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/replay/Replay.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace parkwell {

// How the copy's materials are made from the car's (the ghost's see-through tint); none keeps them.
using MaterialLook = std::function<engine::MaterialPtr(const engine::MaterialPtr&)>;

// The copy of what `source` draws, leaving out what lies under `leaveOut` (a trailer, which moves by itself).
engine::SceneObject* MakeCarCopy(engine::World& world, const engine::SceneObject& source,
                                 const engine::SceneObject* leaveOut, const char* name, const MaterialLook& look,
                                 bool castShadows);

// A see-through, tinted copy of a material, as the ghost is drawn.
engine::MaterialPtr GhostMaterial(const engine::MaterialPtr& material, const engine::Color& tint);

void PlaceCopy(engine::SceneObject& copy, const ReplayPose& pose);

// The mesh renderers that draw `source` and are on; Show(false) hides them and Show(true) brings back the ones
// it hid.
class HiddenRenderers {
 public:
  void Hide(const engine::SceneObject& source);
  void Show();

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> hidden_;
};

}  // namespace parkwell
