// Handlers for the exit question's buttons that sit on the panel itself instead of the menu manager.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class GameExit : public engine::Behaviour {
 public:
  void OnExitNoButton();
  void OnExitYesButton();
  void ShowAd();
};

}  // namespace parkwell
