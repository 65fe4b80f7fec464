// Falling cargo, breaking glass and the box that closes round the vehicle.
#include "game/gadgets/Breakables.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

// ---------------------------------------------------------------- cargo

void CargoBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  if (GameManager* gm = GameManager::Instance()) {
    gm->LevelFailed(FailReason::CargoFell);
  } else {
    engine::log::Error("Cargo '{}' fell to the ground without a GameManager to fail the level",
                       sceneObject().path());
  }
}

// ---------------------------------------------------------------- glass

void GlassBreaker::Start() {
  if (brokenGlass) {
    // Hidden from the start so that the intact pane shows alone until the hit.
    brokenGlass->SetActive(false);
  } else {
    engine::log::Error("Glass '{}' names no broken glass to show when it shatters", sceneObject().path());
  }
}

void GlassBreaker::OnCollisionEnter(const engine::Collision& collision) {
  // The flag lets only the first hit through: several colliders of one vehicle striking the pane
  // still give one sound and one pair of Destroy calls.
  if (broken_ || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  broken_ = true;
  if (brokenGlass) brokenGlass->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayGlassBreakingSound();
  world().Destroy(&sceneObject());
  // Destroyed separately and with a delay, so the shards stay in view for brokenGlassDestroyTime
  // after the pane is removed.
  if (brokenGlass) world().Destroy(brokenGlass.get(), brokenGlassDestroyTime);
}

// ---------------------------------------------------------------- box that closes behind the vehicle

void ChangeColliderBehaviour::Start() {
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
  if (!boxCollider) {
    engine::log::Error("'{}' has no box collider to switch between trigger and solid", sceneObject().path());
  }
}

void ChangeColliderBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  // The player's vehicle against the closed box keeps it closed; anything else opens it.
  if (!collision.gameObject || collision.gameObject->CompareTag("Player")) return;
  if (boxCollider) boxCollider->isTrigger = true;
}

void ChangeColliderBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().CompareTag("Player")) {
    ++playerPartsInside_;
    closing_ = true;
  } else {
    closing_ = false;
  }
}

void ChangeColliderBehaviour::OnTriggerExit(engine::Collider& other) {
  if (!other.sceneObject().CompareTag("Player") || playerPartsInside_ == 0) return;
  if (--playerPartsInside_ == 0 && closing_) {
    closing_ = false;
    if (boxCollider) boxCollider->isTrigger = false;
  }
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(CargoBehaviour) {}

ENGINE_REGISTER_TYPE(GlassBreaker) {
  // Only the scene's settings are registered; broken_ is run-time state and starts afresh with the
  // object.
  type.Field("brokenGlass", &GlassBreaker::brokenGlass);
  type.Field("brokenGlassDestroyTime", &GlassBreaker::brokenGlassDestroyTime);
}

ENGINE_REGISTER_TYPE(ChangeColliderBehaviour) {
  type.Field("boxCollider", &ChangeColliderBehaviour::boxCollider);
}

}  // namespace parkwell
