// Where a UI element sits inside its parent: anchors (fractions of the parent's rect), a pivot, a size relative to
// the anchors and a position of the pivot. The object's Transform adds its local scale (x -1 mirrors the element
// and its children) and its rotation about z. Rects are computed from the chain on demand; nothing is cached.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiMath.h"

namespace engine {

// An element's place on the screen: the map from its local space (origin at its pivot, y up, canvas units) to
// window pixels (origin top left), and its rect in local space.
struct UiPlacement {
  Affine2 toScreen{1.0f};
  UiRect rect;
  bool valid = false;  // false when the element is under no canvas
};

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // The corners of the rect relative to the anchor corners, as layout tools define them. Setting one keeps the
  // other corner where it is.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Stretches to the parent's rect with the given insets (offsetMin = insets, offsetMax = -insets).
  void SetFill(float inset = 0);
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Changes the size along one axis (0 = x, 1 = y) so the rect becomes `size` wide, whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rect in local space, given the parent's rect.
  UiRect LocalRect(const UiRect& parentRect) const;
  // The map from this element's local space to its parent's, given the parent's rect.
  Affine2 ToParent(const UiRect& parentRect) const;

  // Computed from the canvas down: the rect in local space and the map to window pixels.
  UiPlacement Placement() const;
  UiRect rect() const { return Placement().rect; }
  // Bounds of the rect on the screen in window pixels (origin top left, y down).
  UiRect screenRect() const;
  // Window pixel -> local point; false when the element is not placed or the map is degenerate.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
};

// The placement of any object in a canvas (objects without a RectTransform fill their parent).
UiPlacement PlacementOf(const SceneObject& object);

}  // namespace engine
