// The touch surface over the showroom: a drag turns the camera and opens the full-screen garage view, whose
// back button returns to the vehicle selection with the fly-in replayed. Keyboard and gamepad stand in for the
// finger: G (or the pad's Y) on the vehicle selection opens the garage view, and there the arrow keys or the
// right stick drag the camera round.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menu/showroom/OnDragCameraRotater.h"

namespace parkwell {

class UIDrag : public engine::Behaviour {
 public:
  engine::Ref<OnDragCameraRotater> cameraRotator;

  void Update() override;
  void OnDrag(engine::PointerEvent& eventData) override;
  void OnBackButton();
};

}  // namespace parkwell
