// Props that react to being touched: cargo that fails the level when it falls to the ground, glass that
// shatters when the player's vehicle drives into it, and a box that closes round the vehicle once it is inside.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace parkwell {

// Dropped cargo: every new touch of the ground fails the level again; it keeps no memory of having failed it.
class CargoBehaviour : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// An intact pane: hit by the player's vehicle it is gone at once, and its shattered look (a separate object,
// hidden until then, not a child of the pane) shows for `brokenGlassDestroyTime` seconds.
class GlassBreaker : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> brokenGlass;
  float brokenGlassDestroyTime = 1.5f;  // scaled seconds

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool broken_ = false;  // both of a vehicle's colliders may hit it in the same step
};

// A box that lets the player's vehicle in as a trigger and turns solid behind it; anything else that touches it
// makes it a trigger again. It closes once the vehicle is wholly out of it: turned solid round a car still
// inside, the physics would throw the car out of the box.
class ChangeColliderBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::BoxCollider> boxCollider;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  int playerPartsInside_ = 0;  // the vehicle's colliders in the open box
  bool closing_ = false;       // the vehicle came in: close when the last of its colliders is out
};

}  // namespace parkwell
