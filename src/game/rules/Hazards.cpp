// Death colliders, the invisible wall, falling objects and respawn volumes.
#include "game/rules/Hazards.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

// Counted from the moment the removal is asked for, so it adds to `delay` rather than replacing
// it.
constexpr float kRemovalAfterDelay = 2;  // seconds after `delay` that the falling object goes

// The object of a collision may be null, so it is checked before its tag is compared.
bool IsPlayer(const engine::Collision& collision) {
  return collision.gameObject && collision.gameObject->CompareTag("Player");
}

void FailLevel(FailReason reason) {
  if (GameManager* gm = GameManager::Instance()) gm->LevelFailed(reason);
}

}  // namespace

void DeathColliderBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (IsPlayer(collision)) FailLevel(FailReason::Fell);
}

void InvisibleWallBehaviour::OnTriggerExit(engine::Collider& other) {
  // A vehicle hidden for a cut scene drops out of the physics world without having driven anywhere: only a
  // vehicle that is still there has left the area.
  if (other.CompareTag("Player") && other.enabled && other.sceneObject().activeInHierarchy()) {
    FailLevel(FailReason::LeftArea);
  }
}

// ---------------------------------------------------------------- falling object

void GravityDistanceCalculate::Awake() {
  renderer_ = GetComponent<engine::MeshRenderer>();
  body_ = GetComponent<engine::RigidBody>();
  audio_ = GetComponent<engine::AudioSource>();
  collider_ = GetComponent<engine::Collider>();
  if (renderer_) renderer_->SetEnabled(false);
  if (body_) body_->useGravity = false;
  if (audio_) audio_->SetEnabled(false);
  if (collider_) collider_->enabled = false;
}

void GravityDistanceCalculate::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return;
  if (glm::distance(gm->selectedVehicle->transform().position(), transform().position()) > distance) return;
  if (body_) {
    body_->useGravity = true;
    body_->WakeUp();  // it has hung still since the start: the physics put it to sleep
  }
  if (renderer_) renderer_->SetEnabled(true);
  if (audio_) audio_->SetEnabled(true);
  if (collider_) collider_->enabled = true;
  // One more on every near frame; the first to end removes the object.
  StartSequence(StopWarningSign());
}

engine::Sequence GravityDistanceCalculate::StopWarningSign() {
  co_await engine::Wait(delay);
  // Destruction is scheduled, not immediate: with `delay` at 5 the object goes at 5 + 2 = 7
  // seconds, and keeps falling in between.
  world().Destroy(&sceneObject(), kRemovalAfterDelay);
}

void GravityDistanceCalculate::OnCollisionEnter(const engine::Collision& collision) {
  if (IsPlayer(collision)) FailLevel(FailReason::HitByFallingObject);
}

// ---------------------------------------------------------------- respawn volume

void RespawnCollider::OnTriggerEnter(engine::Collider& other) {
  // Other objects return before the count below, so they do not upset the pairing of entries.
  if (!other.CompareTag("Player")) return;
  // Only every other entry starts a run: a vehicle of two colliders comes in twice at once.
  if (isEntered++ % 2 == 0) StartSequence(StartCounter());
}

// With `counter` at 10 the first ten runs only count down to 0 and the eleventh respawns the
// vehicle. The counter is not refilled, so later runs respawn it too.
engine::Sequence RespawnCollider::StartCounter() {
  co_await engine::Wait(sec);
  if (counter > 0) {
    --counter;
    co_return;
  }
  co_await engine::NextFrame();
  // The saved point is read after the waits, so a point saved during them is the one used.
  if (GameManager* gm = GameManager::Instance()) gm->ResetPlayerTransform(gm->selectedVehicleLastTransform.get());
}

ENGINE_REGISTER_TYPE(DeathColliderBehaviour) {}

ENGINE_REGISTER_TYPE(InvisibleWallBehaviour) {}

ENGINE_REGISTER_TYPE(GravityDistanceCalculate) {
  type.Field("distance", &GravityDistanceCalculate::distance);
}

ENGINE_REGISTER_TYPE(RespawnCollider) {
  type.Field("counter", &RespawnCollider::counter);
}

}  // namespace parkwell
