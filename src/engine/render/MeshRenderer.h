// Draws a mesh with one material per submesh. Materials are shared: `sharedMaterials` are the assets themselves;
// `material()` makes this renderer's own copy first, so a change to it touches only this object.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

#include <vector>

namespace engine {

class MeshRenderer final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::MeshRenderer; }

  MeshPtr mesh;
  std::vector<MaterialPtr> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own copy of its first material (made on first use).
  MaterialPtr material();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  // A renderer that names no materials draws with those its mesh's file brings (a glTF model's).
  void Awake() override;

  // The box around the mesh in world space, now.
  Aabb worldBounds() const;

 private:
  bool ownsFirstMaterial_ = false;
};

}  // namespace engine
