// Checkpoint chains, respawn markers and check posts.
#include "game/gameplay/checkpoints/Checkpoints.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

engine::StaticEvent Checkpoint::OnCheckpointCollect;

// ---------------------------------------------------------------- checkpoint

void Checkpoint::Start() {
  renderer = GetComponent<engine::RenderComponent>();
  boxCollider = GetComponent<engine::BoxCollider>();
  if (disableParent && transform().parent()) parentGO = &transform().parent()->sceneObject();
}

void Checkpoint::OnCollect() {
  // A vehicle of several colliders reaches it with each of them in the same step; the first one collects it and
  // hides it, so a hidden checkpoint has nothing more to give.
  if (!sceneObject().activeSelf()) return;
  OnCheckpointCollect.Raise();
  if (renderer) renderer->SetEnabled(false);
  if (boxCollider) boxCollider->enabled = false;
  sceneObject().SetActive(false);
  if (disableParent && parentGO) parentGO->SetActive(false);
  if (nextCheckpoint) nextCheckpoint->SetActive(true);
  if (isFinalCheckpoint && checkPointManager && checkPointManager->finalCheckpoint) {
    checkPointManager->finalCheckpoint->SetActive(true);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayCheckpointSound();
}

// ---------------------------------------------------------------- manager

void CheckpointManager::OnEnable() {
  engine::Ref<CheckpointManager> self(this);
  onCollect_ = Checkpoint::OnCheckpointCollect.Subscribe([self] {
    if (self) self->UpdateTotalCheckpointCount();
  });
}

void CheckpointManager::OnDisable() { onCollect_.reset(); }

void CheckpointManager::Start() { InitializeCheckpoints(); }

void CheckpointManager::InitializeCheckpoints() {
  if (useText) {
    maxCheckpointsCount = transform().childCount();
    ShowCount();
  }
  if (checkpoints.empty()) return;
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    if (checkpoints[i]) checkpoints[i]->SetActive(i == 0);
  }
  if (finalCheckpoint) finalCheckpoint->SetActive(false);
}

void CheckpointManager::UpdateTotalCheckpointCount() {
  if (!useText) return;
  ++currentCheckpointCount;
  ShowCount();
}

void CheckpointManager::ShowCount() {
  if (checkpointText) {
    checkpointText->text = std::to_string(currentCheckpointCount) + " / " + std::to_string(maxCheckpointsCount);
  }
}

// ---------------------------------------------------------------- respawn marker and check post

void CheckpointBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::log::Error("Respawn marker '{}' was reached without a GameManager", sceneObject().name());
    return;
  }
  gm->selectedVehicleLastTransform = &transform();
}

void CheckPostBehavior::Start() {
  animator = GetComponent<engine::Animator>();
  enterHash = engine::Animator::StringToHash(enterString);
  exitHash = engine::Animator::StringToHash(exitString);
}

void CheckPostBehavior::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player") && animator) animator->Play(enterHash);
}

void CheckPostBehavior::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player") && animator) animator->Play(exitHash);
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(Checkpoint) {
  type.Field("checkPointManager", &Checkpoint::checkPointManager);
  type.Field("nextCheckpoint", &Checkpoint::nextCheckpoint);
  type.Field("isFinalCheckpoint", &Checkpoint::isFinalCheckpoint);
  type.Field("disableParent", &Checkpoint::disableParent);
}

ENGINE_REGISTER_TYPE(CheckpointManager) {
  type.Field("useText", &CheckpointManager::useText);
  type.Field("checkpoints", &CheckpointManager::checkpoints);
  type.Field("checkpointText", &CheckpointManager::checkpointText);
  type.Field("finalCheckpoint", &CheckpointManager::finalCheckpoint);
  type.Method("InitializeCheckpoints", &CheckpointManager::InitializeCheckpoints);
  type.Method("UpdateTotalCheckpointCount", &CheckpointManager::UpdateTotalCheckpointCount);
}

ENGINE_REGISTER_TYPE(CheckpointBehaviour) {}

ENGINE_REGISTER_TYPE(CheckPostBehavior) {
  type.Field("enterString", &CheckPostBehavior::enterString);
  type.Field("exitString", &CheckPostBehavior::exitString);
}

}  // namespace parkwell
