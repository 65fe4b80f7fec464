// Slider values, dragging and visuals.
#include "engine/ui/Slider.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a value within its limits and shows it by moving the anchors of the fill and the handle. A
// press or drag becomes a fraction of the track in DragTo, then a value in SetValue, which clamps
// it, updates the visuals and tells the listeners. SetValueWithoutNotify takes the same path
// without the listeners.
template <>
struct EnumNames<SliderDirection> {
  static constexpr std::pair<const char*, SliderDirection> values[] = {
      {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
      {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}};
};

ENGINE_REGISTER_TYPE(Slider) {
  type.Base<Selectable>();
  type.Field("minValue", &Slider::minValue);
  type.Field("maxValue", &Slider::maxValue);
  type.Field("wholeNumbers", &Slider::wholeNumbers);
  type.Field("value", &Slider::value);
  type.Field("direction", &Slider::direction);
  type.Field("fillRect", &Slider::fillRect);
  type.Field("handleRect", &Slider::handleRect);
  type.Field("onValueChanged", &Slider::onValueChanged);
  type.Method("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
  // The limits are sorted because std::clamp needs lo <= hi, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // Compared after clamping and rounding, so a drag within one whole-number step raises no event.
  // It also ends the loop when a listener sets the same value again.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  onValueChanged.Invoke(Value{value});
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for swapped limits too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal
  // limits return 0 above to avoid dividing by zero.
  return Clamp01((value - minValue) / (maxValue - minValue));
}

// Brings a value set before the start into range without telling the listeners.
void Slider::Start() { SetValueWithoutNotify(value); }
// Picks up fields that were written directly, without SetValue.
void Slider::LateUpdate() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const int a = axis();
  const float t = normalizedValue();
  if (fillRect) {
    Vec2 lo{0, 0}, hi{1, 1};
    // At 0.25 a reversed fill spans 0.75 to 1, and a normal one 0 to 0.25.
    if (reversed()) lo[a] = 1 - t;
    else hi[a] = t;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at one point along the axis, so the handle's length there comes from its
    // sizeDelta alone.
    lo[a] = hi[a] = reversed() ? 1 - t : t;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

void Slider::DragTo(const PointerEvent& event) {
  // The track is the handle's (or fill's) parent: the area the handle moves in.
  const RectTransform* track = nullptr;
  for (const Ref<RectTransform>& r : {handleRect, fillRect}) {
    if (r && r->transform().parent()) {
      track = r->transform().parent()->sceneObject().GetComponent<RectTransform>();
      if (track) break;
    }
  }
  if (!track) track = GetComponent<RectTransform>();
  Vec2 local;
  if (!track || !track->ScreenToLocal(event.position, local)) return;
  const UiRect rect = track->rect();
  const int a = axis();
  const float span = rect.size()[a];
  if (span <= 0) return;
  // On a track from -100 to 100, local 50 gives 150 / 200 = 0.75, which a reversed slider turns
  // into 0.25.
  float t = Clamp01((local[a] - rect.min[a]) / span);
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) DragTo(event);
}

void Slider::OnDrag(PointerEvent& event) {
  // Checked for each event, so a slider switched off in the middle of a drag stops following.
  if (IsInteractable()) DragTo(event);
}

}  // namespace engine
