// The stash hunt's goal and the bombs' cost.
#include "game/pickups/StashHunt.h"

#include "engine/core/Reflection.h"
#include "game/pickups/Collectables.h"
#include "game/rules/Health.h"

namespace parkwell {

void StashGoal::Update() {
  if (reached_ || !manager || manager->mainPoints < pointsNeeded) return;
  reached_ = true;
  onReached.Invoke();
}

void BombDamage::OnEnable() {
  engine::Ref<BombDamage> self(this);
  onBomb_ = BombBehaviour::OnBombCollect.Subscribe([self] {
    if (self) PenaltySteps(*self, self->penalty, true);
  });
}

void BombDamage::OnDisable() { onBomb_.reset(); }

ENGINE_REGISTER_TYPE(StashGoal) {
  type.Field("manager", &StashGoal::manager);
  type.Field("pointsNeeded", &StashGoal::pointsNeeded);
  type.Field("onReached", &StashGoal::onReached);
}

ENGINE_REGISTER_TYPE(BombDamage) { type.Field("penalty", &BombDamage::penalty); }

}  // namespace parkwell
