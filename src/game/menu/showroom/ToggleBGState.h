// A background picture that slowly fades in over ten seconds and out over the next ten, in steps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace parkwell {

class ToggleBGState : public engine::Behaviour {
 public:
  float intervalSpeed = 0.5f;  // seconds between fade steps
  engine::Ref<engine::Image> image;  // its own
  engine::Color imageColor;          // taken from the image; only its alpha changes

  void Start() override;

 private:
  engine::Sequence Fade();
};

}  // namespace parkwell
