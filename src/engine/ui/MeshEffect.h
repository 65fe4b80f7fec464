// The base of effects that change a graphic's geometry after it is made (shadows, outlines); they sit on the
// graphic's object and run in component order.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class MeshEffect : public Behaviour {
 public:
  virtual void ModifyMesh(UiMesh& mesh) const = 0;
};

}  // namespace engine
