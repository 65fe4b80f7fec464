// Scrolls a row so that the control highlighted by the keyboard or gamepad stays in view with room beside it:
// only controls a finger could reach can be highlighted, so without this the level buttons past the visible
// part of the row could never be reached without a mouse.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace parkwell {

class KeepSelectionInView : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  float margin = 200;  // canvas units kept free beside the highlighted control, so its neighbour shows

  void LateUpdate() override;
};

}  // namespace parkwell
