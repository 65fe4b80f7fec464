// Row scrolling that follows the navigation highlight, horizontally, within the row's scroll range.
#include "game/menu/KeepSelectionInView.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace parkwell {

void KeepSelectionInView::LateUpdate() {
  if (!scrollRect || !scrollRect->content) return;
  engine::SceneObject* selected = engine::UiSystem::Of(world()).navigationSelected();
  if (!selected || !selected->transform().IsChildOf(scrollRect->content->transform())) return;
  auto* item = selected->GetComponent<engine::RectTransform>();
  const engine::RectTransform* view =
      scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->GetComponent<engine::RectTransform>();
  if (!item || !view) return;
  const engine::UiRect viewOnScreen = view->screenRect();
  const float viewWidth = view->rect().width();
  if (viewWidth <= 0 || viewOnScreen.width() <= 0) return;
  const float pixelsPerUnit = viewOnScreen.width() / viewWidth;
  const engine::UiRect itemOnScreen = item->screenRect();
  const float room = margin * pixelsPerUnit;
  float shift = 0;  // window pixels to move the content by
  if (itemOnScreen.min.x - room < viewOnScreen.min.x) shift = viewOnScreen.min.x - (itemOnScreen.min.x - room);
  else if (itemOnScreen.max.x + room > viewOnScreen.max.x) shift = viewOnScreen.max.x - (itemOnScreen.max.x + room);
  if (shift == 0) return;
  const float before = scrollRect->horizontalNormalizedPosition();
  scrollRect->content->anchoredPosition.x += shift / pixelsPerUnit;
  // Kept inside the row's range: the ends of the row never come away from the view's edges.
  const float after = scrollRect->horizontalNormalizedPosition();
  if (after < 0 || after > 1) scrollRect->SetHorizontalNormalizedPosition(std::clamp(after, 0.0f, 1.0f));
  if (before == scrollRect->horizontalNormalizedPosition()) return;
  scrollRect->StopMovement();
}

ENGINE_REGISTER_TYPE(KeepSelectionInView) {
  type.Field("scrollRect", &KeepSelectionInView::scrollRect);
  type.Field("margin", &KeepSelectionInView::margin);
}

}  // namespace parkwell
