// Taking over the camera and giving it back.
#include "engine/fx/CinematicRig.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(CinematicRig) {
  type.Field("targetCamera", &CinematicRig::targetCamera);
  type.Field("lens", &CinematicRig::lens);
}

Transform* CinematicRig::Lens() const {
  if (lens) return lens.get();
  return transform().childCount() > 0 ? transform().GetChild(0) : &transform();
}

void CinematicRig::OnEnable() {
  FxSystem::Of(world()).AddRig(*this);
  Follow();
}

void CinematicRig::Acquire() {
  Transform* camera = targetCamera.get();
  if (!camera) {
    SceneObject* tagged = world().FindWithTag("MainCamera");
    camera = tagged ? &tagged->transform() : nullptr;
  }
  if (!camera) return;
  controlled_ = camera;
  // Local values: the camera's parent (a follow rig) may move while the cinematic runs, and the camera should
  // return to its place on it.
  savedPosition_ = camera->localPosition();
  savedRotation_ = camera->localRotation();
}

void CinematicRig::OnDisable() {
  if (Transform* camera = controlled_.get()) {
    camera->SetLocalPosition(savedPosition_);
    camera->SetLocalRotation(savedRotation_);
  }
  controlled_.reset();
}

void CinematicRig::Follow() {
  if (!controlled_) Acquire();  // the camera may have been named, or made, after the rig woke
  Transform* camera = controlled_.get();
  if (!camera) return;
  const Transform* from = Lens();
  camera->SetPositionAndRotation(from->position(), from->rotation());
}

}  // namespace engine
