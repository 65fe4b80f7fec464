// Pedestrians, patrols, waypoint walkers and passengers.
#include "game/rules/npc/Walkers.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

constexpr float kMarkerReached = 0.5f;  // pedestrians and patrols
constexpr float kPointReached = 0.2f;   // passengers and waypoint walkers

engine::Vec3 MarkerAt(const std::vector<engine::Ref<engine::Transform>>& markers, int index) {
  if (index < 0 || index >= static_cast<int>(markers.size()) || !markers[index]) return {0, 0, 0};
  return markers[index]->position();
}

// The next marker after `index`, the first after the last.
int NextMarker(int index, std::size_t count) { return count == 0 ? 0 : (index + 1) % static_cast<int>(count); }

}  // namespace

void StepTowards(engine::Transform& t, const engine::Vec3& target, float step) {
  const engine::Vec3 from = t.position();
  const engine::Vec3 to = target - from;
  const float left = glm::length(to);
  t.SetPosition(left <= step || left == 0 ? target : from + to * (step / left));
}

// ---------------------------------------------------------------- animation switchers

void AnimationController::Awake() { animator_ = GetComponent<engine::Animator>(); }
void AnimationController::PlayIdleAnimation() {
  if (animator_) animator_->SetBool("isWalking", false);
}
void AnimationController::PlayWalkAnimation() {
  if (animator_) animator_->SetBool("isWalking", true);
}

void LegacyAnimationController::Awake() {
  animation_ = GetComponent<engine::Animation>();
  if (animation_) animation_->wrapMode = engine::WrapMode::Loop;
}
void LegacyAnimationController::PlayIdleAnimation() {
  if (animation_) animation_->CrossFade("Eating");
}
void LegacyAnimationController::PlayWalkAnimation() {
  if (animation_) animation_->CrossFade("Walk");
}

// ---------------------------------------------------------------- pedestrian

engine::Vec3 NPCBehaviour::GetWaypoint(int _index) const { return MarkerAt(wayPoints, _index); }

void NPCBehaviour::Awake() {
  animCont = GetComponent<AnimationController>();
  lAnimCont = GetComponent<LegacyAnimationController>();
}

void NPCBehaviour::Update() {
  if (wayPoints.empty()) return;
  const engine::Vec3 target = GetWaypoint(waypointIndex);
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return;
  if (glm::distance(gm->selectedVehicle->transform().position(), transform().position()) <= distance) {
    StepTowards(transform(), target, speed * time().deltaTime);
    Animate(true);
    if (isWarning) {
      if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayWarningSound();
        sound->PlayOneShotClip(audioClip);
      }
      isWarning = false;
    }
  }
  if (glm::distance(transform().position(), target) < kMarkerReached) {
    waypointIndex = NextMarker(waypointIndex, wayPoints.size());
    Animate(false);
  }
}

void NPCBehaviour::OnCollisionEnter(const engine::Collision&) {
  if (GameManager* gm = GameManager::Instance()) gm->LevelFailed(FailReason::HitPedestrian);
}

void NPCBehaviour::Animate(bool walking) {
  if (useLegacyAnim) {
    if (lAnimCont) walking ? lAnimCont->PlayWalkAnimation() : lAnimCont->PlayIdleAnimation();
  } else if (animCont) {
    walking ? animCont->PlayWalkAnimation() : animCont->PlayIdleAnimation();
  }
}

// ---------------------------------------------------------------- patrol

engine::Vec3 NPCWaypointFollow::GetWaypoint(int _index) const { return MarkerAt(wayPoints, _index); }

void NPCWaypointFollow::Update() {
  if (wayPoints.empty()) return;
  const engine::Vec3 target = GetWaypoint(waypointIndex);
  StepTowards(transform(), target, speed * time().deltaTime);
  if (glm::distance(transform().position(), target) < kMarkerReached) {
    waypointIndex = NextMarker(waypointIndex, wayPoints.size());
  }
}

// ---------------------------------------------------------------- waypoint walker

void WaypointFollow::Awake() {
  waypointCounter = 0;
  destination = finalPoint;
  animator = GetComponent<engine::Animator>();
}

void WaypointFollow::Update() {
  if (!destination) destination = finalPoint;  // set after creation, as tests and scripts may do
  if (!destination) return;
  StepTowards(transform(), destination->transform().position(), movementSpeed * time().deltaTime);
  transform().SetRotation(destination->transform().rotation());
  if (animator) animator->SetTrigger("jump");
  if (!wayPoints.empty() && wayPoints.back() && finalPoint &&
      glm::distance(transform().position(), wayPoints.back()->transform().position()) <= kPointReached) {
    transform().SetPositionAndRotation(finalPoint->transform().position(), finalPoint->transform().rotation());
  }
}

// ---------------------------------------------------------------- passengers

void PassengerWalk::Start() {
  counter = 0;
  destination = points.empty() ? nullptr : points.front();
  if (engine::Animator* a = animator()) a->SetInteger("male", 1);
  iswalk = true;
}

void PassengerWalk::Update() {
  if (!destination || points.empty()) return;
  engine::Transform& t = transform();
  const engine::Transform& to = destination->transform();
  if (iswalk) {
    StepTowards(t, to.position(), speed * time().deltaTime);
    t.SetRotation(to.rotation());
    if (engine::Animator* a = animator()) a->Play("walk");
  }
  if (glm::distance(t.position(), to.position()) < kPointReached &&
      counter <= static_cast<int>(points.size()) - 2) {
    ++counter;
    destination = points[counter];
  }
  const engine::SceneObject* last = points.back().get();
  if (last && glm::distance(t.position(), last->transform().position()) < kPointReached) AtLastPoint();
}

void passenger::Start() {
  if (GameManager* gm = GameManager::Instance()) vehicle_ = gm->selectedVehicle;
  PassengerWalk::Start();
}

void passenger::AtLastPoint() {
  iswalk = false;
  if (Passenger_Point) {
    const engine::Transform& seat = Passenger_Point->transform();
    transform().SetPositionAndRotation(seat.position(), seat.rotation());
  }
  if (engine::Animator* a = animator()) a->Play("Sitting");
  if (vehicle_) {
    transform().SetParent(&vehicle_->transform());
  } else {
    engine::log::Error("Passenger '{}' reached its seat without a spawned vehicle to ride in", sceneObject().name());
  }
  world().Destroy(this);
}

void passenger_Drop::AtLastPoint() {
  transform().SetParent(nullptr);
  if (engine::Animator* a = animator()) {
    a->Play("Idle");
    a->SetInteger("male", 0);
  }
  iswalk = false;
}

void PassengerCounter::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) ++passengerCounter;
}

// ---------------------------------------------------------------- pad

void PadController::OnTriggerEnter(engine::Collider& other) {
  waypointFollow = other.sceneObject().GetComponent<WaypointFollow>();
  if (waypointFollow && !waypointEnabled) StartSequence(EnableAfterWait());
}

engine::Sequence PadController::EnableAfterWait() {
  co_await engine::Wait(time);
  // The walker remembered now, which a later arrival may have replaced (or cleared).
  if (waypointFollow) waypointFollow->SetEnabled(true);
  waypointEnabled = true;
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(AnimationController) {
  type.Method("PlayIdleAnimation", &AnimationController::PlayIdleAnimation);
  type.Method("PlayWalkAnimation", &AnimationController::PlayWalkAnimation);
}

ENGINE_REGISTER_TYPE(LegacyAnimationController) {
  type.Method("PlayIdleAnimation", &LegacyAnimationController::PlayIdleAnimation);
  type.Method("PlayWalkAnimation", &LegacyAnimationController::PlayWalkAnimation);
}

ENGINE_REGISTER_TYPE(NPCBehaviour) {
  type.Field("distance", &NPCBehaviour::distance);
  type.Field("useLegacyAnim", &NPCBehaviour::useLegacyAnim);
  type.Field("isWarning", &NPCBehaviour::isWarning);
  type.Field("audioClip", &NPCBehaviour::audioClip);
  type.Field("wayPoints", &NPCBehaviour::wayPoints);
  type.Field("speed", &NPCBehaviour::speed);
}

ENGINE_REGISTER_TYPE(NPCWaypointFollow) {
  type.Field("wayPoints", &NPCWaypointFollow::wayPoints);
  type.Field("speed", &NPCWaypointFollow::speed);
}

ENGINE_REGISTER_TYPE(WaypointFollow) {
  type.Field("wayPoints", &WaypointFollow::wayPoints);
  type.Field("finalPoint", &WaypointFollow::finalPoint);
  type.Field("movementSpeed", &WaypointFollow::movementSpeed);
}

ENGINE_REGISTER_TYPE(PassengerWalk) {
  type.Field("points", &PassengerWalk::points);
  type.Field("speed", &PassengerWalk::speed);
}

ENGINE_REGISTER_TYPE(passenger) {
  type.Base<PassengerWalk>();
  type.Field("Passenger_Point", &passenger::Passenger_Point);
}

ENGINE_REGISTER_TYPE(passenger_Drop) { type.Base<PassengerWalk>(); }

ENGINE_REGISTER_TYPE(PassengerCounter) {}

ENGINE_REGISTER_TYPE(PadController) {
  type.Field("time", &PadController::time);
}

}  // namespace parkwell
