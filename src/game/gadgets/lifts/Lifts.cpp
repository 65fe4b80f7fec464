// Elevators and lifts.
#include "game/gadgets/lifts/Lifts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

constexpr int kRide = engine::kFreezePositionX | engine::kFreezePositionZ;  // height and turns stay free
constexpr int kFree = engine::kConstraintsNone;
constexpr float kElevatorStartDelay = 1, kElevatorRelease = 2, kLiftTriggerRide = 5, kDirectionChange = 15;
constexpr const char* kUpState = "LiftMoveUpAnimation";
constexpr const char* kDownState = "LiftMoveDownAnimation";

// Takes the controls away (or gives them back) and holds (or frees) the spawned vehicle's body.
void SetRiding(bool riding) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->selectedVehicleController) gm->selectedVehicleController->canControl = !riding;
  if (gm->selectedVehicleRigidbody) gm->selectedVehicleRigidbody->constraints = riding ? kRide : kFree;
}

}  // namespace

engine::SceneObject& RidingObject(engine::Collider& collider) {
  if (engine::RigidBody* body = collider.attachedRigidbody()) return body->sceneObject();
  return collider.sceneObject();
}

// ---------------------------------------------------------------- elevator

void ElevatorBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  StartSequence(Ride(&RidingObject(other)));
}

engine::Sequence ElevatorBehaviour::Ride(engine::Ref<engine::SceneObject> vehicle) {
  vehicle->transform().SetParent(&transform());
  if (GameManager* gm = GameManager::Instance()) gm->DisableCanvas();
  SetRiding(true);
  StartSequence(Release(vehicle));
  co_await engine::Wait(kElevatorStartDelay);
  const engine::Ref<engine::SceneObject> target = goUp ? upPosition : downPosition;
  for (float countdown = timerTime; countdown > 0;) {
    countdown -= time().deltaTime;
    if (target) {
      engine::Vec3 p = transform().position();
      p.y += (target->transform().position().y - p.y) * std::clamp(speed, 0.0f, 1.0f);
      transform().SetPosition(p);
    }
    co_await engine::NextFrame();
  }
}

engine::Sequence ElevatorBehaviour::Release(engine::Ref<engine::SceneObject> vehicle) {
  co_await engine::Wait(kElevatorRelease);
  if (vehicle) vehicle->transform().SetParent(nullptr);
  if (GameManager* gm = GameManager::Instance()) gm->EnableDriveCanvas();
  SetRiding(false);
}

// ---------------------------------------------------------------- animated lift

void LiftAnimation::Start() {
  animator = GetComponent<engine::Animator>();
  liftUpStringToHash = engine::Animator::StringToHash(kUpState);
  liftDownStringToHash = engine::Animator::StringToHash(kDownState);
}

void LiftAnimation::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  otherTransform = &RidingObject(other);
  if (animator) animator->Play(goUp ? liftUpStringToHash : liftDownStringToHash);
}

void LiftAnimation::AnimationStart() {
  if (otherTransform) otherTransform->transform().SetParent(&transform());
  if (GameManager* gm = GameManager::Instance()) gm->DisableDriveCanvas();
  SetRiding(true);
}

void LiftAnimation::AnimationEnd() {
  if (otherTransform) otherTransform->transform().SetParent(nullptr);
  if (GameManager* gm = GameManager::Instance()) gm->EnableDriveCanvas();
  SetRiding(false);
}

// ---------------------------------------------------------------- lifts played by any trigger

void LiftAnimationBehaviour::Awake() {
  liftUpAnimation = engine::Animator::StringToHash(kUpState);
  liftDownAnimation = engine::Animator::StringToHash(kDownState);
  liftAnimator = GetComponent<engine::Animator>();
}

void LiftAnimationBehaviour::OnEnable() {
  engine::Ref<LiftAnimationBehaviour> self(this);
  onLift_ = LiftEntered::OnLiftEntered.Subscribe([self] {
    if (self) self->PlayLiftAnimation();
  });
}

void LiftAnimationBehaviour::OnDisable() { onLift_.reset(); }

void LiftAnimationBehaviour::SetAnimation(bool state) { move = state ? Move::up : Move::down; }

void LiftAnimationBehaviour::PlayLiftAnimation() {
  switch (move) {
    case Move::up:
      if (liftAnimator) liftAnimator->Play(liftUpAnimation);
      StartSequence(ChangeDirection(Move::down));
      break;
    case Move::down:
      if (liftAnimator) liftAnimator->Play(liftDownAnimation);
      StartSequence(ChangeDirection(Move::up));
      break;
    default:
      engine::log::Info("No Animation Played!");
      break;
  }
}

engine::Sequence LiftAnimationBehaviour::ChangeDirection(Move next) {
  co_await engine::Wait(kDirectionChange);
  move = next;
}

// ---------------------------------------------------------------- lift trigger

engine::StaticEvent LiftEntered::OnLiftEntered;

void LiftEntered::OnCollect() { OnLiftEntered.Raise(); }

void LiftEntered::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::SceneObject& vehicle = RidingObject(other);
  vehicle.transform().SetParent(&transform());
  StartSequence(Detach(&vehicle));
}

engine::Sequence LiftEntered::Detach(engine::Ref<engine::SceneObject> vehicle) {
  co_await engine::Wait(kLiftTriggerRide);
  if (vehicle) vehicle->transform().SetParent(nullptr);
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(ElevatorBehaviour) {
  type.Field("upPosition", &ElevatorBehaviour::upPosition);
  type.Field("downPosition", &ElevatorBehaviour::downPosition);
  type.Field("timerTime", &ElevatorBehaviour::timerTime);
  type.Field("speed", &ElevatorBehaviour::speed);
  type.Field("goUp", &ElevatorBehaviour::goUp);
}

ENGINE_REGISTER_TYPE(LiftAnimation) {
  type.Field("goUp", &LiftAnimation::goUp);
  type.Method("AnimationStart", &LiftAnimation::AnimationStart);
  type.Method("AnimationEnd", &LiftAnimation::AnimationEnd);
}

ENGINE_REGISTER_TYPE(LiftAnimationBehaviour) {
  type.Property<int>("move", [](LiftAnimationBehaviour& b, int v) { b.move = static_cast<LiftAnimationBehaviour::Move>(v); });
  type.Method("SetAnimation", &LiftAnimationBehaviour::SetAnimation);
  type.Method("PlayLiftAnimation", &LiftAnimationBehaviour::PlayLiftAnimation);
}

ENGINE_REGISTER_TYPE(LiftEntered) {}

}  // namespace parkwell
