// Interactors and the two interactables.
#include "game/rules/Interactables.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/audio/SoundManager.h"

namespace parkwell {

// One event shared by all obstacles, so a raise does not tell which of them was touched.
engine::StaticEvent ObstacleBehaviour::OnObstacleInteract;

namespace {

// Searches by interface, so the interactors need not know the concrete types. Null when the object
// carries no interactable.
IInteractable* FirstInteractable(const engine::SceneObject& object) { return object.GetComponent<IInteractable>(); }

}  // namespace

// ---------------------------------------------------------------- obstacle

void ObstacleBehaviour::Start() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  // Read before any pulse has touched the material, so this is the colour each pulse returns to.
  // Without a material it stays white.
  if (meshRenderer && meshRenderer->material()) defaultColor = meshRenderer->material()->color();
}

void ObstacleBehaviour::OnDisable() {
  if (meshRenderer && meshRenderer->material()) meshRenderer->material()->SetColor(defaultColor);
}

void ObstacleBehaviour::OnInteractEnter() {
  OnObstacleInteract.Raise();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHornSound();
  // The pulse runs on this obstacle, so it goes on after the interactor has moved away.
  StartSequence(Pulse());
}

engine::Sequence ObstacleBehaviour::Pulse() {
  float timer = timerDuration;
  while (timer > 0) {
    // Counted in frame time, so the pulse ends on the first frame that brings the total to
    // `timerDuration` or more.
    timer -= time().deltaTime;
    if (meshRenderer) {
      // A triangle wave over the game clock: the own colour to the warning colour and back every 2 x duration.
      const float f =
          duration > 0 ? engine::Clamp01(engine::PingPong(static_cast<float>(time().time), duration) / duration) : 0;
      // With `duration` 1 and the game clock at 3.25, the wave is at 0.75: three quarters of the
      // way to the warning colour. The phase comes from the clock, not from the hit, so obstacles
      // of equal duration pulse in step.
      meshRenderer->material()->SetColor(engine::Lerp(defaultColor, obstacleCollisionColor, f));
    }
    co_await engine::NextFrame();
    // Put back after each frame, before the next pass colours it again. The last pass therefore
    // leaves the obstacle in its own colour without a separate clean-up step.
    if (meshRenderer) meshRenderer->material()->SetColor(defaultColor);
  }
}

// ---------------------------------------------------------------- see-through prop

void CameraTransparentBehaviour::Start() { renderer_ = GetComponent<engine::MeshRenderer>(); }

// Swaps the whole material rather than its alpha. If none is assigned, the prop keeps its current
// look.
void CameraTransparentBehaviour::OnInteractEnter() {
  if (renderer_ && transparentMaterial) renderer_->SetMaterial(transparentMaterial);
}

void CameraTransparentBehaviour::OnInteractExit() {
  if (renderer_ && defaultMaterial) renderer_->SetMaterial(defaultMaterial);
}

// ---------------------------------------------------------------- interactors

void ColliderInteractor::OnCollisionEnter(const engine::Collision& collision) {
  // A collision may come without an object, and then there is nothing to search.
  if (!collision.gameObject) return;
  if (IInteractable* target = FirstInteractable(*collision.gameObject)) target->OnInteractEnter();
}

void TriggerInteractor::OnTriggerEnter(engine::Collider& other) {
  if (IInteractable* target = FirstInteractable(other.sceneObject())) target->OnInteractEnter();
}

// Uses the same lookup as the entry, so the interactable that was entered is the one told to
// leave. An obstacle ignores this call, as its pulse ends by its own timer.
void TriggerInteractor::OnTriggerExit(engine::Collider& other) {
  if (IInteractable* target = FirstInteractable(other.sceneObject())) target->OnInteractExit();
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(ObstacleBehaviour) {
  type.Field("obstacleCollisionColor", &ObstacleBehaviour::obstacleCollisionColor);
  type.Field("duration", &ObstacleBehaviour::duration);
  type.Field("timerDuration", &ObstacleBehaviour::timerDuration);
}

ENGINE_REGISTER_TYPE(CameraTransparentBehaviour) {
  // Not read from the renderer at start, unlike the obstacle's colour, so it has to be assigned
  // for leaving to restore anything.
  type.Field("defaultMaterial", &CameraTransparentBehaviour::defaultMaterial);
  type.Field("transparentMaterial", &CameraTransparentBehaviour::transparentMaterial);
}

ENGINE_REGISTER_TYPE(ColliderInteractor) {}

ENGINE_REGISTER_TYPE(TriggerInteractor) {}

}  // namespace parkwell
