// Lets the frame rate follow the display: sets the target frame rate to 0 before its first frame.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class DisableVSync : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace parkwell
