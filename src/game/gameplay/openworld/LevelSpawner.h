// A pickup that brings a level into the running world: collecting it creates "Levels/Level_" + the next number
// and drops the vehicle at that level's start. In the open world's free drive it is played as a challenge is:
// any offer of an entrance is withdrawn, the entrances go and the heads-up display takes the level layout; and a
// pickup lies only while no level runs there, so it goes as soon as one does (a challenge, or its own level).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"
#include "game/gadgets/pickups/Collectables.h"

namespace parkwell {

class LevelSpawner final : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnLevelCollect;

  void Update() override;
  void OnCollect() override;

 private:
  int collectedFrame_ = -1;  // both chassis colliders may reach it in the same step
};

}  // namespace parkwell
