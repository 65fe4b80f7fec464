// The stash hunt's goal and the bombs' cost.
#include "game/gadgets/pickups/StashHunt.h"

#include "engine/core/Reflection.h"
#include "game/gadgets/pickups/Collectables.h"
#include "game/rules/Health.h"

namespace parkwell {

int StashGoal::points() const {
  int total = manager ? manager->mainPoints : 0;
  for (const auto& box : boxes) {
    if (box) total += box->stashPoints;
  }
  return total;
}

void StashGoal::Update() {
  if (reached_ || !manager || points() < pointsNeeded) return;
  reached_ = true;
  onReached.Invoke();
}

// The level's references are set when the hunt is made: a kit named then and gone later has been picked up.
void BombDamage::Awake() { hadDefuser_ = static_cast<bool>(defuser); }

void BombDamage::OnEnable() {
  engine::Ref<BombDamage> self(this);
  onBomb_ = BombBehaviour::OnBombCollect.Subscribe([self] {
    if (self && !self->defused()) PenaltySteps(*self, self->penalty, true);
  });
}

void BombDamage::OnDisable() { onBomb_.reset(); }

ENGINE_REGISTER_TYPE(StashGoal) {
  type.Field("manager", &StashGoal::manager);
  type.Field("boxes", &StashGoal::boxes);
  type.Field("pointsNeeded", &StashGoal::pointsNeeded);
  type.Field("onReached", &StashGoal::onReached);
}

ENGINE_REGISTER_TYPE(BombDamage) {
  type.Field("penalty", &BombDamage::penalty);
  type.Field("defuser", &BombDamage::defuser);
}

}  // namespace parkwell
