// A canvas: the root of a screen-space UI tree, drawn over the 3D scene. Canvases draw in ascending sortingOrder
// (ties in hierarchy order) and are hit-tested the other way round. A canvas under another canvas is part of its
// parent's tree.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Behaviour {
 public:
  int sortingOrder = 0;

  bool isRootCanvas() const;
  // Canvas units per window pixel inverted: window pixels per canvas unit (from a CanvasScaler, else 1).
  float scaleFactor() const;
  // The canvas's own rect (the screen in canvas units, centred on its pivot) and its map to window pixels.
  UiPlacement RootPlacement() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
