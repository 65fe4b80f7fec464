// Rect transform layout and its registration for scene files.
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Finds where a UI element lies by walking up the parents to the root canvas and composing one map
// per level on the way back down. PlacementOf does the recursion; ToParent and LocalRect turn one
// level's anchors, pivot and size into a map and a rect. The screen queries start from that
// placement, while the setters only rewrite the layout fields, so a change shows in the next
// query.
ENGINE_REGISTER_TYPE(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Property<Vec2>("offsetMin", [](RectTransform& r, Vec2 v) { r.SetOffsetMin(v); });
  type.Property<Vec2>("offsetMax", [](RectTransform& r, Vec2 v) { r.SetOffsetMax(v); });
}

// Shifts the position by just the share that cancels the size change at the max corner. With size
// 100, pivot 0.5 and position 0, setting -30 gives offset 20, size 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetFill(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const SceneObject* parent = transform().parent() ? &transform().parent()->sceneObject() : nullptr;
  const float parentSize = parent ? PlacementOf(*parent).rect.size()[axis] : 0.0f;
  // With a parent 400 wide and anchors 0 to 1, asking for 300 stores -100, as the anchors alone
  // already span 400.
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

UiRect RectTransform::LocalRect(const UiRect& parentRect) const {
  const Vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
  return {-size * pivot, size * (Vec2(1) - pivot)};
}

Affine2 RectTransform::ToParent(const UiRect& parentRect) const {
  const Vec2 anchorLo = parentRect.At(anchorMin), anchorHi = parentRect.At(anchorMax);
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  const Vec3 scale = transform().localScale();
  // The translation applies last, so scale and rotation act about the pivot, the local origin.
  return Translation(pivotAt) * RotationScale(transform().localEulerAngles().z, {scale.x, scale.y});
}

UiPlacement PlacementOf(const SceneObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    return canvas->RootPlacement();
  }
  Transform* parentTransform = object.transform().parent();
  if (!parentTransform) return {};
  UiPlacement parent = PlacementOf(parentTransform->sceneObject());
  // An invalid placement passes down unchanged, so nothing below an object without a canvas counts
  // as placed.
  if (!parent.valid) return parent;
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  return {parent.toScreen * rt->ToParent(parent.rect), rt->LocalRect(parent.rect), true};
}

UiPlacement RectTransform::Placement() const { return PlacementOf(sceneObject()); }

UiRect RectTransform::screenRect() const {
  const UiPlacement p = Placement();
  return TransformBounds(p.toScreen, p.rect);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  const UiPlacement p = Placement();
  // A scale of zero flattens the map and leaves it without an inverse; local is not written then.
  if (!p.valid || std::abs(Determinant(p.toScreen)) < 1e-12f) return false;
  local = Apply(glm::inverse(p.toScreen), screen);
  return true;
}

// Tests in local space, so a rotated element is hit by its real shape and not by its screen
// bounds.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && Placement().rect.Contains(local);
}

}  // namespace engine
