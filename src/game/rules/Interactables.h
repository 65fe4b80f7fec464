// The interaction pair: interactors call `OnInteractEnter`/`OnInteractExit` of the objects they touch. Two
// interactables exist: an obstacle that honks and pulses its colour, and a prop that turns see-through.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnInteractEnter() = 0;
  virtual void OnInteractExit() = 0;
};

// Honks and swings its own colour towards `obstacleCollisionColor` and back for `timerDuration` seconds.
class ObstacleBehaviour : public engine::Behaviour, public IInteractable {
 public:
  static engine::StaticEvent OnObstacleInteract;  // raised at each interaction; nothing in the game listens
  engine::Color obstacleCollisionColor{1, 0.2f, 0.2f, 1};
  float duration = 1;       // half period of the pulse, seconds
  float timerDuration = 5;  // length of the pulse, seconds
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Start() override;
  // Switched off mid-pulse (a crane's load set down), it keeps its own colour for when it shows again.
  void OnDisable() override;
  void OnInteractEnter() override;
  void OnInteractExit() override {}

 private:
  engine::Sequence Pulse();
};

// A prop that shows `transparentMaterial` while something interacts with it and `defaultMaterial` after.
class CameraTransparentBehaviour : public engine::Behaviour, public IInteractable {
 public:
  engine::MaterialPtr defaultMaterial, transparentMaterial;

  void Start() override;
  void OnInteractEnter() override;
  void OnInteractExit() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

// Calls `OnInteractEnter` of the first interactable on whatever collides with its object; never the exit, so a
// see-through prop it touched stays see-through.
class ColliderInteractor : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// Calls enter and exit of the first interactable on whatever enters and leaves its trigger volume.
class TriggerInteractor : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace parkwell
