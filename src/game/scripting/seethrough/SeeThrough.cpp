// See-through obstructions.
#include "game/scripting/seethrough/SeeThrough.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace parkwell {

namespace {

constexpr float kFadedAlpha = 0.3f;

engine::MeshRenderer* RendererOf(engine::Collider& other) { return other.GetComponent<engine::MeshRenderer>(); }

}  // namespace

void CameraTransparent::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Object")) return;
  meshRenderer = RendererOf(other);
  if (meshRenderer && transparentMaterial) meshRenderer->SetMaterial(transparentMaterial);
}

void CameraTransparent::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Object")) return;
  if (meshRenderer && defaultMaterial) meshRenderer->SetMaterial(defaultMaterial);
}

void CameraTransparentTrigger::Start() {
  for (const engine::MaterialPtr& m : startMat) {
    if (m) m->SetColor({1, 1, 1, 1});
  }
}

void CameraTransparentTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Building")) Colour(other, kFadedAlpha);
}

void CameraTransparentTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Building")) Colour(other, 1);
}

void CameraTransparentTrigger::Colour(engine::Collider& building, float alpha) {
  engine::MeshRenderer* r = RendererOf(building);
  if (!r) return;
  myMaterials = r->sharedMaterials;
  for (const engine::MaterialPtr& m : myMaterials) {
    if (m) m->SetColor({1, 1, 1, alpha});
  }
}

void TransparentObject::Start() { meshRenderer = GetComponent<engine::MeshRenderer>(); }

void TransparentObject::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player") && meshRenderer && transparentMaterial) meshRenderer->SetMaterial(transparentMaterial);
}

void TransparentObject::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player") && meshRenderer && defaultMaterial) meshRenderer->SetMaterial(defaultMaterial);
}

void TriggerTransparent::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (const auto& prop : cameraTransparentBehaviours) {
    if (prop) prop->OnInteractEnter();
  }
}

void TriggerTransparent::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (const auto& prop : cameraTransparentBehaviours) {
    if (prop) prop->OnInteractExit();
  }
}

void Extensions::SetTransparency(engine::Image* p_image, float p_transparency) {
  if (!p_image) return;
  engine::Color c = p_image->color;
  c.a = p_transparency;
  p_image->color = c;
}

ENGINE_REGISTER_TYPE(CameraTransparent) {
  type.Field("defaultMaterial", &CameraTransparent::defaultMaterial);
  type.Field("transparentMaterial", &CameraTransparent::transparentMaterial);
}

ENGINE_REGISTER_TYPE(CameraTransparentTrigger) {
  type.Field("startMat", &CameraTransparentTrigger::startMat);
}

ENGINE_REGISTER_TYPE(TransparentObject) {
  type.Field("meshRenderer", &TransparentObject::meshRenderer);
  type.Field("defaultMaterial", &TransparentObject::defaultMaterial);
  type.Field("transparentMaterial", &TransparentObject::transparentMaterial);
}

ENGINE_REGISTER_TYPE(TriggerTransparent) {
  type.Field("cameraTransparentBehaviours", &TriggerTransparent::cameraTransparentBehaviours);
}

}  // namespace parkwell
