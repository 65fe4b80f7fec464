// A scroll view: dragging (or the mouse wheel) moves its content inside the viewport, with inertia after a
// flick and an elastic or clamped edge. normalizedPosition is 0..1 per axis (0 = left/bottom).
#pragma once

#include "engine/core/CallList.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Behaviour, public ScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of velocity left after one second
  float scrollSensitivity = 1;
  CallList onValueChanged;  // with the normalised position of the scrolling axis (vertical when both)

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 private:
  const RectTransform* View() const;
  bool LocalPoint(Vec2 screen, Vec2& local) const;
  // The view's rect and the content's bounds, both in the view's local space.
  void Bounds(UiRect& view, UiRect& contentBounds) const;
  Vec2 Offset(Vec2 delta) const;  // how far the content would be out of bounds after moving by delta
  void MoveContent(Vec2 position);
  void NotifyIfMoved();

  bool dragging_ = false;
  Vec2 dragStartLocal_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 velocity_{0, 0};
  Vec2 lastContentPosition_{0, 0};
  Vec2 lastNormalized_{-1, -1};
  Vec2 elasticVelocity_{0, 0};
};

}  // namespace engine
