// The base of every component the renderer draws or reads (cameras, lights, renderers, effects): it signs itself
// up with the world's render system when attached and off when destroyed, so a frame never searches the world.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RenderSystem;

enum class RenderKind { Camera, Light, MeshRenderer, LineRenderer, TrailRenderer, ParticleSystem, LensFlare, Other };

class RenderComponent : public Behaviour {
 public:
  virtual RenderKind renderKind() const = 0;
  // Draw it this frame: enabled, and its object active in the hierarchy.
  bool visible() const { return isActiveAndEnabled(); }

 protected:
  void OnAttached() override;
  void OnDetaching() override;
};

}  // namespace engine
