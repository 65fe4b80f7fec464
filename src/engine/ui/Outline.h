// An outline around a graphic (text, mostly): four copies of its geometry in the effect colour, moved by the
// effect distance towards each diagonal, drawn under it.
#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

class Outline final : public Shadow {
 public:
  void ModifyMesh(UiMesh& mesh) const override;
};

}  // namespace engine
