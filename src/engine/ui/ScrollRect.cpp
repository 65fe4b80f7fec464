// Scroll view dragging, inertia, edges and the mouse wheel.
#include "engine/ui/ScrollRect.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEvent.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Moves the content's anchored position for drags and the wheel, and holds it to the view's edges
// as the movement type asks. Drag events place the content relative to where the drag began;
// LateUpdate measures velocity meanwhile, and after release plays the inertia or the pull back to
// the edge. Bounds puts both rects in the view's space, and Offset derives from them the
// correction that the drag, wheel and frame code share. Listeners are told from LateUpdate, the
// wheel and SetNormalizedPosition, but not from OnDrag itself.
template <>
struct EnumNames<MovementType> {
  static constexpr std::pair<const char*, MovementType> values[] = {
      {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
      {"Clamped", MovementType::Clamped}};
};

ENGINE_REGISTER_TYPE(ScrollRect) {
  type.Field("content", &ScrollRect::content);
  type.Field("viewport", &ScrollRect::viewport);
  type.Field("horizontal", &ScrollRect::horizontal);
  type.Field("vertical", &ScrollRect::vertical);
  type.Field("movementType", &ScrollRect::movementType);
  type.Field("elasticity", &ScrollRect::elasticity);
  type.Field("inertia", &ScrollRect::inertia);
  type.Field("decelerationRate", &ScrollRect::decelerationRate);
  type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  type.Field("onValueChanged", &ScrollRect::onValueChanged);
  type.Property<Vec2>("normalizedPosition", [](ScrollRect& s, Vec2 v) { s.SetNormalizedPosition(v); });
}

namespace {
// Canvas units one wheel notch scrolls at sensitivity 1.
constexpr float kWheelStep = 20;

// Rubber band: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Keeps the sign and stays below viewSize: 100 units out in a view of 300 gives (1 - 1 / 1.183)
  // * 300, about 46.5.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

const RectTransform* ScrollRect::View() const {
  return viewport ? viewport.get() : GetComponent<RectTransform>();
}

bool ScrollRect::LocalPoint(Vec2 screen, Vec2& local) const {
  const RectTransform* view = View();
  return view && view->ScreenToLocal(screen, local);
}

void ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) const {
  const RectTransform* v = View();
  const UiPlacement vp = v->Placement();
  view = vp.rect;
  const UiPlacement cp = content->Placement();
  // Goes from the content to the screen and back into the view's space, so the edges compare
  // directly whatever objects lie between the two.
  contentBounds = TransformBounds(glm::inverse(vp.toScreen) * cp.toScreen, cp.rect);
  // Content smaller than the view counts as view-sized around its pivot, so it rests at its own pivot side.
  for (int a = 0; a < 2; ++a) {
    // With view 300, content 200 and pivot 1, the min edge drops by 100 and the max edge stays.
    const float excess = view.size()[a] - contentBounds.size()[a];
    if (excess > 0) {
      contentBounds.min[a] -= excess * content->pivot[a];
      contentBounds.max[a] += excess * (1 - content->pivot[a]);
    }
  }
}

// The result is the correction to add to the content's position, zero on an axis that is covered
// or switched off. The 0.001 margin keeps rounding noise from counting as an overshoot.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  UiRect view, bounds;
  Bounds(view, bounds);
  Vec2 offset{0, 0};
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    const float lo = bounds.min[a] + delta[a], hi = bounds.max[a] + delta[a];
    if (lo > view.min[a] + 0.001f) offset[a] = view.min[a] - lo;
    else if (hi < view.max[a] - 0.001f) offset[a] = view.max[a] - hi;
  }
  return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!content || !View()) return {0, 0};
  UiRect view, bounds;
  Bounds(view, bounds);
  Vec2 out{0, 0};
  for (int a = 0; a < 2; ++a) {
    const float range = bounds.size()[a] - view.size()[a];
    // With content 500, view 300 and the content's low edge 50 below the view's, this gives 50 /
    // 200 = 0.25. With no range to scroll it picks 0 or 1 rather than divide by almost nothing.
    out[a] = range <= 0.001f ? (view.min[a] > bounds.min[a] ? 1.0f : 0.0f) : (view.min[a] - bounds.min[a]) / range;
  }
  return out;
}

// Solves normalizedPosition for the content's low edge and moves by the difference. Positions
// outside 0..1 are not clamped here.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
  if (!content || !View()) return;
  UiRect view, bounds;
  Bounds(view, bounds);
  Vec2 delta{0, 0};
  for (int a = 0; a < 2; ++a) {
    const float range = bounds.size()[a] - view.size()[a];
    const float wantedMin = view.min[a] - position[a] * range;
    delta[a] = wantedMin - bounds.min[a];
  }
  MoveContent(content->anchoredPosition + delta);
  // Leftover inertia would otherwise carry the content away from the requested position.
  velocity_ = {0, 0};
  NotifyIfMoved();
}

void ScrollRect::MoveContent(Vec2 position) {
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  content->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (!content || !LocalPoint(event.position, dragStartLocal_)) return;
  contentStart_ = content->anchoredPosition;
  velocity_ = {0, 0};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  Vec2 local;
  if (!dragging_ || !content || !LocalPoint(event.position, local)) return;
  // Measured from the start of the drag, not from the last event, so the rubber band below never
  // builds on its own earlier result.
  Vec2 position = contentStart_ + (local - dragStartLocal_);
  MoveContent(position);
  const Vec2 offset = Offset({0, 0});
  if (movementType == MovementType::Clamped) {
    MoveContent(content->anchoredPosition + offset);
  } else if (movementType == MovementType::Elastic) {
    UiRect view, bounds;
    Bounds(view, bounds);
    Vec2 p = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      // Takes back the whole overshoot, then restores the damped part: an offset of -100 in a view
      // of 300 moves the content by about -53.5 and leaves 46.5 showing.
      if (offset[a] != 0) p[a] = p[a] + offset[a] - RubberDelta(offset[a], view.size()[a]);
    }
    MoveContent(p);
  }
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
  if (!content) return;
  Vec2 delta{0, event.scrollDelta * scrollSensitivity * kWheelStep};
  if (!vertical) delta = {-delta.y, 0};
  // Wheel up shows what is above: the content moves down.
  MoveContent(content->anchoredPosition + Vec2(delta.x, -delta.y));
  // An elastic overshoot stays for now; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) MoveContent(content->anchoredPosition + Offset({0, 0}));
  NotifyIfMoved();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  if (!content || !View()) return;
  const float dt = time().unscaledDeltaTime;
  // Also protects the division by dt in the velocity estimate below.
  if (dt <= 0) return;
  const Vec2 offset = Offset({0, 0});
  if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0))) {
    Vec2 p = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float v = velocity_[a];
        p[a] = SmoothDamp(p[a], p[a] + offset[a], v, elasticity, dt);
        // The speed has to survive to the next frame for SmoothDamp to continue smoothly; below 1
        // it is cut to 0 so the motion ends.
        velocity_[a] = std::abs(v) < 1 ? 0 : v;
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: at 0.135, half a second leaves
        // about 0.37 of the speed.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
        p[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    MoveContent(p);
    if (movementType == MovementType::Clamped) {
      const Vec2 o = Offset({0, 0});
      MoveContent(content->anchoredPosition + o);
      for (int a = 0; a < 2; ++a) {
        // Only the axis that hit an edge stops; the other keeps gliding.
        if (o[a] != 0) velocity_[a] = 0;
      }
    }
  }
  if (dragging_ && inertia) {
    const Vec2 v = (content->anchoredPosition - lastContentPosition_) / dt;
    // Moves part of the way to the newest speed, 0.2 for a frame of 0.02 s, so one uneven frame
    // does not decide the flick.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  // Stored in frames without a drag too, so a new drag's first speed sample does not start from an
  // old position.
  lastContentPosition_ = content->anchoredPosition;
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  const Vec2 n = normalizedPosition();
  if (glm::length(n - lastNormalized_) < 1e-5f) return;
  // Set before the call, so a listener that moves the content again is compared with the position
  // being reported.
  lastNormalized_ = n;
  onValueChanged.Invoke(Value{vertical ? n.y : n.x});
}

}  // namespace engine
