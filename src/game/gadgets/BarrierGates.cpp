// The guarded barrier gate and the barrier that gives way.
#include "game/gadgets/BarrierGates.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace parkwell {

// ---------------------------------------------------------------- barrier gate

void BarrierGateBehaviour::Awake() {
  // Overwrites whatever the scene put in the field: the animator on this object is the one used.
  barrierAnimatior = GetComponent<engine::Animator>();
  if (!barrierAnimatior) {
    engine::log::Error("Barrier gate '{}' has no Animator of its own: its arm will not move", sceneObject().path());
  }
  // The scene names the guard's object; the field then already holds the animator on it.
  if (!soldierAnimator) {
    // Neither error stops the gate: each animator is tested again before use, so the arm works
    // without a guard and the guard without an arm.
    engine::log::Error("Barrier gate '{}' names no guard with an Animator: nobody will salute",
                       sceneObject().path());
  }
}

void BarrierGateBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Forgetting first keeps a collider from being listed twice and clears out destroyed ones. If
  // the list held only a destroyed collider, it is empty now and this entry opens the gate again.
  Forget(other);
  const bool vehicleWasOutside = inside_.empty();
  inside_.emplace_back(&other);
  if (!vehicleWasOutside) return;
  if (barrierAnimatior) barrierAnimatior->SetTrigger("Open");
  Salute(true);
}

void BarrierGateBehaviour::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Read before Forget, so a collider leaving when none was listed does not set off a second
  // "Close". With two listed, the first exit leaves one and returns; the second empties the list
  // and closes.
  const bool wasInside = !inside_.empty();
  Forget(other);
  if (!wasInside || !inside_.empty()) return;
  if (barrierAnimatior) barrierAnimatior->SetTrigger("Close");
  Salute(false);
}

// Also drops colliders destroyed while inside: they never report leaving.
void BarrierGateBehaviour::Forget(const engine::Collider& collider) {
  std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& c) { return !c || c.get() == &collider; });
}

void BarrierGateBehaviour::Salute(bool on) {
  // The spelling has to match the parameter in the guard's animator. A bool holds its value, so
  // the salute lasts until the closing call clears it.
  if (soldierAnimator) soldierAnimator->SetBool("isSluteing", on);
}

// ---------------------------------------------------------------- barrier that gives way

void BarrierAnimatorController::Start() {
  // A collider assigned in the scene wins; the object's own is only the fallback.
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
}

void BarrierAnimatorController::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  // Done before the animator is looked at, so the barrier gives way even when there is no
  // animation to stop.
  if (boxCollider) boxCollider->enabled = false;
  if (animator) {
    animator->SetTrigger("Stop");
  } else {
    engine::log::Error("Barrier '{}' was driven through but has no animator to stop", sceneObject().path());
  }
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(BarrierGateBehaviour) {
  type.Field("barrierAnimatior", &BarrierGateBehaviour::barrierAnimatior);
  type.Field("soldierAnimator", &BarrierGateBehaviour::soldierAnimator);
}

ENGINE_REGISTER_TYPE(BarrierAnimatorController) {
  type.Field("animator", &BarrierAnimatorController::animator);
  type.Field("boxCollider", &BarrierAnimatorController::boxCollider);
}

}  // namespace parkwell
