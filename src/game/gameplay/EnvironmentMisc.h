// Data on an environment template: its spawn points and the material swappers of its weather looks.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace parkwell {

class EnvironmentMisc : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> spawnPositions;
  std::vector<engine::Ref<engine::Behaviour>> materialSwapers;
};

// The coin balance and a short countdown on the failed panel's save-life offer.
class SaveLifeCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> totalCoinTxt;
  engine::Ref<engine::Text> counterTxt;
  int counter = 10;
  void OnEnable() override;

 private:
  engine::Sequence Countdown();
};

}  // namespace parkwell
