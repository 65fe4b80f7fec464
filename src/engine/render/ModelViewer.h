// One model shown on its own: on a slowly turning stand, lit by a sun, framed by a camera that keeps all of it in
// view whatever its size. What `parkwell --view-model` shows, and what the render tests take pictures of.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Model.h"

namespace engine {

class World;
class SceneObject;

// Turns its object about the vertical axis at a steady rate.
class Turntable final : public Behaviour {
 public:
  float degreesPerSecond = 30;
  void Update() override;
};

// Builds the stage in `world` (which needs a render system) around `model`, drawn with the model's own
// materials (a grey one for slots without); returns the turning object. `yaw` is where the turntable starts.
SceneObject* BuildModelViewer(World& world, const Model& model, float yaw = 30);

}  // namespace engine
