// Checkpoint chains and respawn markers. A chain shows only its next checkpoint; driving through it hides it,
// shows the one after and counts "collected / total"; the last one reveals the final checkpoint. Respawn markers
// say where a reset puts the vehicle, and check posts play an animation as the vehicle passes.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderComponent.h"
#include "engine/ui/Text.h"
#include "game/gadgets/pickups/Collectables.h"

namespace parkwell {

class CheckpointManager;

// One checkpoint of a chain, collected by the vehicle's Collector.
class Checkpoint : public engine::Behaviour, public ICollectable {
 public:
  // Raised on every collection of any checkpoint.
  static engine::StaticEvent OnCheckpointCollect;

  engine::Ref<CheckpointManager> checkPointManager;
  engine::Ref<engine::SceneObject> nextCheckpoint;  // optional
  bool isFinalCheckpoint = false;
  bool disableParent = false;  // hide the parent object too when collected
  engine::Ref<engine::RenderComponent> renderer;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::SceneObject> parentGO;

  void Start() override;
  void OnCollect() override;
};

// The chain: its checkpoints are its child objects, listed in order in `checkpoints`.
class CheckpointManager : public engine::Behaviour {
 public:
  bool useText = false;
  std::vector<engine::Ref<engine::SceneObject>> checkpoints;
  engine::Ref<engine::Text> checkpointText;
  engine::Ref<engine::SceneObject> finalCheckpoint;
  int currentCheckpointCount = 0;
  int maxCheckpointsCount = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void InitializeCheckpoints();
  // Counts a collection (with `useText`); every checkpoint in the scene raises the event it listens to.
  void UpdateTotalCheckpointCount();

 private:
  void ShowCount();
  engine::StaticEvent::Subscription onCollect_;
};

// A respawn marker: the vehicle driving in makes it the place a reset puts the vehicle.
class CheckpointBehaviour : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// A check post that plays an animator state as the vehicle comes in and another as it leaves.
class CheckPostBehavior : public engine::Behaviour {
 public:
  std::string enterString, exitString;
  engine::Ref<engine::Animator> animator;
  int enterHash = 0, exitHash = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace parkwell
