// The spinning pickups of a level: coins, which add to the coins of the run, and the time-freeze clock, which
// stops the level timer for a while. Taken by the player's vehicle driving through them, they hide instead of
// going away, so that a sequence running on them can still finish.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

// What the two pickups share: the spin, the idle particle and the parts switched off when taken.
class SpinningPickup : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> normalParticle;
  float rotationSpeed = 50;  // degrees per second
  // The spin axis: the first of x, y, z whose flag is set; none set, no spin.
  bool xx = false, yy = false, zz = false;
  // The sense: `forword` turns negatively, else `reverse` positively; neither set, no spin.
  bool forword = false;
  bool reverse = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::SphereCollider> sphereCollider;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // The player's vehicle took it; the pickup is already hidden.
  virtual void Taken() = 0;

 private:
  void Hide();
  bool taken_ = false;  // a vehicle of several colliders reaches it with each of them in the same step
};

class CoinBehaviour : public SpinningPickup {
 public:
  int pickupReward = 0;

 protected:
  void Taken() override;
};

class FreezeTimePickup : public SpinningPickup {
 public:
  float timeFreezeDuration = 5;  // scaled seconds

 protected:
  void Taken() override;

 private:
  engine::Sequence ResumeTime();
};

}  // namespace parkwell
