// A self-starting way into the menu's loading screen: placed on the advertisement-wait screen, it waits two
// seconds there and then switches to the loading screen.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class LoadLoadingPanel : public engine::Behaviour {
 public:
  void Start() override;

 private:
  engine::Sequence LoadingPanelState();
};

}  // namespace parkwell
