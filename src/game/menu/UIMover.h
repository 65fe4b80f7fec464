// Glides a highlight frame onto a chosen option on real time, so it also works while the game is paused. The
// caller runs the slide on its own behaviour; it stops when the caller's object is switched off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace parkwell {

class UIMover : public engine::Behaviour {
 public:
  static constexpr double kSlideSeconds = 0.35;

  // Each frame the frame covers dt x 20 (at most all) of its way to the option, read again every frame so an
  // option that moves is followed; the slide ends after the frame in which 0.35 real seconds have run out.
  engine::Sequence MoveUI(engine::Ref<engine::RectTransform> _uiRectTransform,
                          engine::Ref<engine::RectTransform> _rectTransform);
};

}  // namespace parkwell
