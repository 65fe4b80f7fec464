// Hazards that end the level or put the vehicle back: a solid object that fails the level at the player's
// touch, the invisible wall around the playable area, a hidden falling object that drops when the vehicle comes
// near, and a volume that respawns the vehicle at its last saved point after a count of runs.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

class DeathColliderBehaviour : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// A trigger volume around the playable area: the player's vehicle leaving it fails the level (not its being
// hidden, as a cut scene does).
class InvisibleWallBehaviour : public engine::Behaviour {
 public:
  void OnTriggerExit(engine::Collider& other) override;
};

// Hidden and weightless until the vehicle comes within `distance`; then it shows, falls, hums, and goes 7 seconds
// after the vehicle first came near. Hitting the vehicle fails the level. Its solid shape is whatever collider
// its object has (a box for a crate, a mesh for a rock); it is off until the drop.
class GravityDistanceCalculate : public engine::Behaviour {
 public:
  float distance = 2;
  float delay = 5;  // scaled seconds before the removal is asked for

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Sequence StopWarningSign();
  engine::Ref<engine::MeshRenderer> renderer_;
  engine::Ref<engine::RigidBody> body_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Collider> collider_;
};

// Every other entry of the player's vehicle starts a run: after a second, the run counts `counter` down, or,
// once it is 0, puts the vehicle back at its last saved point.
class RespawnCollider : public engine::Behaviour {
 public:
  int isEntered = 0;
  int counter = 10;
  float sec = 1;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence StartCounter();
};

}  // namespace parkwell
