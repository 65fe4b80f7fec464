// The touch surface over the showroom: a drag turns the camera and opens the full-screen garage view, whose
// back button returns to the vehicle selection with the fly-in replayed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/showroom/OnDragCameraRotater.h"

namespace parkwell {

class UIDrag : public engine::Behaviour {
 public:
  engine::Ref<OnDragCameraRotater> cameraRotator;

  void OnDrag(engine::PointerEvent& eventData) override;
  void OnBackButton();
};

}  // namespace parkwell
