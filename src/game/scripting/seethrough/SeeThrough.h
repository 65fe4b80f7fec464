// Scenery made see-through while it stands between the camera and the player's vehicle: a camera trigger swaps
// small props ("Object") to a transparent material or fades buildings' shared materials ("Building"); an
// obstruction can swap itself while the vehicle is in its volume, or tell a set of see-through props.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/rules/Interactables.h"

namespace parkwell {

// On the camera's trigger volume: the last "Object" that came in shows `transparentMaterial`; one leaving gets
// `defaultMaterial` back on the one remembered, whatever it had before.
class CameraTransparent : public engine::Behaviour {
 public:
  engine::MaterialPtr defaultMaterial, transparentMaterial;
  engine::Ref<engine::MeshRenderer> meshRenderer;  // the renderer made transparent last

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// On the camera's trigger volume: a "Building" inside fades its shared materials to white at 0.3 alpha (every
// object using them fades too); `startMat` is made opaque white when the scene starts, since shared colours
// outlive the scene.
class CameraTransparentTrigger : public engine::Behaviour {
 public:
  std::vector<engine::MaterialPtr> startMat;
  std::vector<engine::MaterialPtr> myMaterials;  // the materials faded last

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Colour(engine::Collider& building, float alpha);
};

// On an obstruction with its own trigger volume: see-through while the player's vehicle is inside.
class TransparentObject : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::MaterialPtr defaultMaterial, transparentMaterial;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// Tells a list of see-through props that the player's vehicle came in or left.
class TriggerTransparent : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CameraTransparentBehaviour>> cameraTransparentBehaviours;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// A pair of materials kept as data.
struct TransparentObjectMaterialData {
  engine::MaterialPtr defaultMaterial, transparentMaterial;
};

namespace Extensions {
// Keeps the image's red, green and blue and sets its alpha; a null image changes nothing.
void SetTransparency(engine::Image* p_image, float p_transparency);
}  // namespace Extensions

}  // namespace parkwell
