// A pickup that brings a level into the running world: collecting it creates "Levels/Level_" + the next number
// and drops the vehicle at that level's start.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"
#include "game/pickups/Collectables.h"

namespace parkwell {

class LevelSpawner final : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnLevelCollect;

  void OnCollect() override;

 private:
  int collectedFrame_ = -1;  // both chassis colliders may reach it in the same step
};

}  // namespace parkwell
