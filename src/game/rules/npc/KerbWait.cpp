// The pedestrian's wait at the kerb.
#include "game/rules/npc/KerbWait.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/GameManager.h"
#include "game/rules/npc/Walkers.h"

namespace parkwell {

void KerbWait::Awake() {
  if (!walker) walker = GetComponent<NPCBehaviour>();
}

bool KerbWait::VehicleNear() const {
  for (engine::Collider* c : engine::PhysicsSystem::Of(world()).OverlapSphere(
           transform().position(), clearance, engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    if (c->attachedRigidbody()) return true;
  }
  return false;
}

void KerbWait::Update() {
  if (!walker || walker->wayPoints.empty()) return;
  const engine::Vec3 next = walker->GetWaypoint(walker->waypointIndex);
  const bool atTheKerb = next.y < kerbHeight && transform().position().y >= kerbHeight;
  const bool wait = atTheKerb && VehicleNear();
  if (wait && !waiting_) {
    if (walker->animCont) walker->animCont->PlayIdleAnimation();
    if (walker->lAnimCont) walker->lAnimCont->PlayIdleAnimation();
  }
  waiting_ = wait;
  walker->SetEnabled(!wait);
}

void KerbWait::OnCollisionEnter(const engine::Collision&) {
  if (!waiting_) return;  // the walker itself reports the hit while it is enabled
  if (GameManager* gm = GameManager::Instance()) gm->LevelFailed(FailReason::HitPedestrian);
}

ENGINE_REGISTER_TYPE(KerbWait) {
  type.Field("clearance", &KerbWait::clearance);
  type.Field("kerbHeight", &KerbWait::kerbHeight);
  type.Field("walker", &KerbWait::walker);
}

}  // namespace parkwell
