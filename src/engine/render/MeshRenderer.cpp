// Mesh renderer materials and bounds.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Registers the renderer's fields and tracks whether its first material is a private copy.
// material() makes that copy once and sets the flag; SetSharedMaterial clears it, so the next
// material() call copies again.
ENGINE_REGISTER_TYPE(MeshRenderer) {
  type.Field("mesh", &MeshRenderer::mesh);
  // Both keys reach the same list.
  type.Field("materials", &MeshRenderer::sharedMaterials);
  type.Field("sharedMaterials", &MeshRenderer::sharedMaterials);
  type.Field("castShadows", &MeshRenderer::castShadows);
  type.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::Awake() {
  if (sharedMaterials.empty() && mesh) sharedMaterials = mesh->fileMaterials;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
  } else {
    sharedMaterials.front() = std::move(m);
  }
  ownsFirstMaterial_ = false;
}

MaterialPtr MeshRenderer::material() {
  if (sharedMaterials.empty()) return nullptr;
  if (!ownsFirstMaterial_ && sharedMaterials.front()) {
    // The shared asset stays as it was for its other users, and only this slot now points to the
    // copy.
    sharedMaterials.front() = std::make_shared<Material>(*sharedMaterials.front());
    ownsFirstMaterial_ = true;
  }
  return sharedMaterials.front();
}

Aabb MeshRenderer::worldBounds() const {
  // Without a mesh the box is empty, and the transform is not read.
  if (!mesh) return Aabb::Empty();
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
