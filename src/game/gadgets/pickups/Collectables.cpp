// The collector on the player's vehicle and the simple collectables: respawn points, stash pickups and their
// score, stash boxes, bombs and satchels.
#include "game/gadgets/pickups/Collectables.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

engine::StaticEvent TransformSaver::OnCheckpointCollected;
engine::StaticEvent StashBehaviour::OnStashCollect;
engine::StaticEvent AntiStashBehaviour::OnAntiStashCollect;
engine::StaticEvent BombBehaviour::OnBombCollect;

namespace {

// Raises the event once for a one-shot pickup and removes the pickup; later calls in the same step (the
// removal waits for the end of the frame) do nothing.
void CollectOnce(engine::Behaviour& pickup, bool& collected, engine::StaticEvent& event) {
  if (collected) return;
  collected = true;
  event.Raise();
  pickup.world().Destroy(&pickup.sceneObject());
}

void ShowNumber(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

// ---------------------------------------------------------------- collector

void Collector::OnTriggerEnter(engine::Collider& other) {
  if (auto* collectable = other.sceneObject().GetComponent<ICollectable>()) collectable->OnCollect();
}

// ---------------------------------------------------------------- respawn point

void TransformSaver::OnCollect() {
  OnCheckpointCollected.Raise();
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::log::Error("TransformSaver on '{}' was collected without a GameManager: no respawn point is saved",
                       sceneObject().name());
    return;
  }
  // The live transform, not a copy of its pose: a reset goes to where this object is then.
  gm->selectedVehicleLastTransform = &transform();
}

// ---------------------------------------------------------------- stash pickups and score

void StashBehaviour::OnCollect() { CollectOnce(*this, collected_, OnStashCollect); }

void AntiStashBehaviour::OnCollect() { CollectOnce(*this, collected_, OnAntiStashCollect); }

void StashManager::OnEnable() {
  Show();
  engine::Ref<StashManager> self(this);
  onStash_ = StashBehaviour::OnStashCollect.Subscribe([self] {
    if (self) self->IncrementStashPoints();
  });
  onAntiStash_ = AntiStashBehaviour::OnAntiStashCollect.Subscribe([self] {
    if (self) self->DecrementStashPoints();
  });
}

void StashManager::OnDisable() {
  onStash_.reset();
  onAntiStash_.reset();
}

void StashManager::IncrementStashPoints() {
  mainPoints += stashPoints;
  Show();
}

void StashManager::DecrementStashPoints() {
  mainPoints -= stashPoints;
  Show();
}

void StashManager::Show() { ShowNumber(stashText, mainPoints); }

// ---------------------------------------------------------------- stash box

void StashBoxBehavior::OnEnable() { Show(); }

void StashBoxBehavior::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  std::erase_if(inside_, [](const engine::Ref<engine::Collider>& c) { return !c; });
  const bool vehicleWasOutside = inside_.empty();
  inside_.emplace_back(&other);
  if (!vehicleWasOutside) return;
  stashPoints += pickupReward;
  Show();
}

void StashBoxBehavior::OnTriggerExit(engine::Collider& other) {
  std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& c) { return !c || c.get() == &other; });
}

void StashBoxBehavior::Show() { ShowNumber(stashPickupText, stashPoints); }

// ---------------------------------------------------------------- bomb and satchel

void BombBehaviour::OnCollect() {
  if (collected_) return;  // both chassis colliders may reach it in the same step
  collected_ = true;
  OnBombCollect.Raise();
  Push();
  world().Destroy(&sceneObject());
}

void BombBehaviour::Push() {
  auto* body = GetComponent<engine::RigidBody>();
  if (!body) return;  // a bomb without a body of its own has nothing to push
  engine::VehicleController* car = playerCar.get();
  if (!car) {
    GameManager* gm = GameManager::Instance();
    car = gm ? gm->selectedVehicleController.get() : nullptr;
  }
  if (!car) {
    engine::log::Error("BombBehaviour on '{}' has no playerCar and no spawned vehicle: it pushes nothing",
                       sceneObject().name());
    return;
  }
  const engine::Vec3 towards = car->transform().position() - transform().position();
  const float length = glm::length(towards);
  if (length <= 0) return;  // on top of the car: no direction to push in
  body->AddForce(towards / length * explosionMagnitude);
}

void SatchelBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) world().Destroy(&sceneObject());
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(Collector) {}
ENGINE_REGISTER_TYPE(TransformSaver) {}
ENGINE_REGISTER_TYPE(StashBehaviour) {}
ENGINE_REGISTER_TYPE(AntiStashBehaviour) {}

ENGINE_REGISTER_TYPE(StashManager) {
  type.Field("stashText", &StashManager::stashText);
  type.Field("stashPoints", &StashManager::stashPoints);
  type.Field("mainPoints", &StashManager::mainPoints);
  type.Method("IncrementStashPoints", &StashManager::IncrementStashPoints);
  type.Method("DecrementStashPoints", &StashManager::DecrementStashPoints);
}

ENGINE_REGISTER_TYPE(StashBoxBehavior) {
  type.Field("pickupReward", &StashBoxBehavior::pickupReward);
  type.Field("stashPickupText", &StashBoxBehavior::stashPickupText);
  type.Field("stashPoints", &StashBoxBehavior::stashPoints);
}

ENGINE_REGISTER_TYPE(BombBehaviour) {
  type.Field("explosionRadius", &BombBehaviour::explosionRadius);
  type.Field("explosionMagnitude", &BombBehaviour::explosionMagnitude);
  type.Field("playerCar", &BombBehaviour::playerCar);
}

ENGINE_REGISTER_TYPE(SatchelBehaviour) {}
ENGINE_REGISTER_TYPE(BombDefuser) {}

}  // namespace parkwell
