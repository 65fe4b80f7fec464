// The rating question's buttons: yes opens this game's page in the store, no does nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class RateUs : public engine::Behaviour {
 public:
  void OnYesButton();
  void OnNoButton();
};

}  // namespace parkwell
