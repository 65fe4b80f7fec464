// A drop shadow under a graphic: a copy of its geometry in the effect colour, moved by the effect distance.
#pragma once

#include "engine/ui/MeshEffect.h"

namespace engine {

class Shadow : public MeshEffect {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  void ModifyMesh(UiMesh& mesh) const override;

 protected:
  // Appends `source` to `out`, as a copy in the effect colour moved by `offset` when `tinted`.
  void AddCopy(UiMesh& out, const UiMesh& source, Vec2 offset, bool tinted) const;
};

}  // namespace engine
