// A cut-scene camera rig: an object whose Animator moves a child (the rig's "lens"). While the rig is active it
// takes over a target camera's pose from that child; deactivating it gives the camera back where it was.
// Game code switches a cinematic on and off with the rig's active flag.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class CinematicRig final : public Behaviour {
 public:
  Ref<Transform> targetCamera;  // empty: the object tagged "MainCamera"
  Ref<Transform> lens;          // empty: the rig's first child

  bool controlling() const { return static_cast<bool>(controlled_); }

  void OnEnable() override;
  void OnDisable() override;
  // Driven by the effects system after animation: puts the camera on the lens.
  void Follow();

 private:
  Transform* Lens() const;
  void Acquire();
  Ref<Transform> controlled_;
  Vec3 savedPosition_{0};
  Quat savedRotation_{1, 0, 0, 0};
};

}  // namespace engine
