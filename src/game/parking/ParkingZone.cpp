// The glide onto the bay's parking pose with its delayed events, and the parking zone that counts them (and the
// vehicle's stays) as parking time up to the win.
#include "game/parking/ParkingZone.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/gameplay/GameManager.h"
#include "game/parking/CheckInTriggers.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/rules/Health.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

// Links the stages of a marked bay through static events. Full occupancy makes SetVehicleTransform
// start a glide; each frame of the glide schedules a delayed OnPlayerTransformSet;
// ParkingBehaviour takes each of those as one step of ProcessWin, which starts LevelWon once
// enough time has gathered. The events carry no bay, so every enabled subscriber hears them
// whichever manager raised the first one. Both types subscribe in OnEnable and drop the
// subscription in OnDisable.
engine::StaticEvent SetVehicleTransform::OnPlayerTransformSet;

namespace {

// Whatever the zone's parking delay: a zone that may not win drops a fixed five seconds and counts on.
constexpr float kNotWinningDrop = 5;
constexpr double kExitResetSeconds = 0.5;
// The won vehicle may still settle on its wheels but neither slide nor turn.
constexpr int kWonConstraints = engine::kFreezePositionX | engine::kFreezePositionZ | engine::kFreezeRotation;

// Normalised linear interpolation along the shorter way round, `t` clamped to [0, 1].
engine::Quat Nlerp(engine::Quat a, const engine::Quat& b, float t) {
  t = engine::Clamp01(t);
  // A quaternion and its negative are the same rotation; a negative dot means the blend would take
  // the long way round, so one side is flipped.
  if (glm::dot(a, b) < 0) a = -a;
  // A straight blend of two unit quaternions is shorter than one: halfway between rotations 90
  // degrees apart its length is about 0.92. After the flip the two never point against each other,
  // so the sum cannot vanish.
  return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

// ---------------------------------------------------------------- glide

void SetVehicleTransform::OnEnable() {
  // The event is static and may outlive this object, so the callback holds a reference it can test
  // instead of a bare this.
  engine::Ref<SetVehicleTransform> self(this);
  onInAllTriggers_ = CheckInTriggerManager::OnInAllTriggers.Subscribe([self] {
    if (self) self->StartLerp();
  });
}

void SetVehicleTransform::OnDisable() { onInAllTriggers_.reset(); }

void SetVehicleTransform::StartLerp() {
  if (MoveTo == currentPosition) duration = 0;
  // Scored before the glide puts the car right; a bay that leaves the car where it stands takes either way.
  if (GameManager* gm = GameManager::Instance()) {
    NoteParkingArrival(*gm, parkingPosition ? *parkingPosition : transform(), MoveTo == currentPosition);
  }
  StartSequence(LerpPosition(parkingPosition, duration));
}

// Brakes once, then moves the vehicle a little each frame and schedules one delayed event per
// frame. A glide of 5 seconds at 0.02 seconds a frame raises about 250 events, which ProcessWin
// adds up to about 5 seconds of parking time; overlapping glides add theirs on top.
engine::Sequence SetVehicleTransform::LerpPosition(engine::Ref<engine::Transform> targetPosition, float _duration) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) co_return;
  // Keeps the vehicle selected at the start for the whole glide, even if the manager's selection
  // changes; the loop tests it each frame.
  const engine::Ref<engine::SceneObject> vehicle = gm->selectedVehicle;
  if (gm->selectedVehicleController) gm->selectedVehicleController->brakeInput = 1;
  // Logged once per component, as occupancy events repeat. The glide still runs its time without
  // moving anything, so its events go on counting as parking time.
  if (MoveTo == center && !parkingPosition && !reportedMissingPosition_) {
    engine::log::Error("SetVehicleTransform on '{}' has no parkingPosition: the vehicle is not moved",
                       sceneObject().name());
    reportedMissingPosition_ = true;
  }
  float elapsed = 0;
  while (elapsed < _duration) {
    if (MoveTo == center && vehicle && parkingPosition) {
      const float f = GlideFactor(elapsed, _duration);
      // Short glides need the clamp: with a duration of 0.5 the factor reaches 1 after 0.25
      // seconds and would then overshoot the target. With 5 it is 0.1 at 2.5 seconds, so a 10 m
      // gap shrinks to 9 m in that frame.
      const float c = engine::Clamp01(f);
      engine::Transform& v = vehicle->transform();
      const engine::Vec3 p = v.position();
      const engine::Vec3 q = parkingPosition->position();
      // Each frame closes the fraction c of what is left of the horizontal gap; the height stays the vehicle's.
      v.SetPositionAndRotation({p.x + c * (q.x - p.x), p.y, p.z + c * (q.z - p.z)},
                               Nlerp(v.rotation(), parkingPosition->rotation(), f));
    }
    elapsed += time().deltaTime;
    co_await engine::NextFrame();
    // Started after the frame wait, so the last event arrives about half a second after the glide
    // has ended.
    StartSequence(InvokeDelay());
  }
}

engine::Sequence SetVehicleTransform::InvokeDelay() {
  co_await engine::Wait(invokeDelay);
  OnPlayerTransformSet.Raise();
}

// ---------------------------------------------------------------- parking zone

void ParkingBehaviour::Awake() {
  ToggleLevelWinParticles(false);
  if (useVehicleLightBlinking) vehicleLightsBlinking = GetComponent<VehicleLightsBlink>();
}

void ParkingBehaviour::OnEnable() {
  engine::Ref<ParkingBehaviour> self(this);
  onPlayerTransformSet_ = SetVehicleTransform::OnPlayerTransformSet.Subscribe([self] {
    if (self) self->ProcessWin();
  });
}

void ParkingBehaviour::OnDisable() { onPlayerTransformSet_.reset(); }

// With useProcessWin off, stays in the zone add nothing and only glide events count.
void ParkingBehaviour::OnTriggerStay(engine::Collider& other) {
  if (useProcessWin && other.CompareTag("Player")) ProcessWin();
}

void ParkingBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) StartSequence(ExitDelay());
}

// Called from the glide events and from the trigger, so several steps may land in one frame and
// the delay can be reached sooner than in real seconds. The steps before the comparison run on
// every call, even in a zone that may not win.
void ParkingBehaviour::ProcessWin() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->selectedVehicleHealth) gm->selectedVehicleHealth->isInvincible = true;
  elapsed += time().deltaTime;
  if (gm) {
    if (gm->UseTimer) gm->timeRunning = false;
    gm->hasWon = true;
  }
  if (arrowObj) arrowObj->SetActive(false);
  if (elapsed >= parkingDelay) {
    // The parking time is not reduced: every later step starts another win, which LevelWin bears.
    if (isWining) StartSequence(LevelWon(0));
    else elapsed -= kNotWinningDrop;
  }
}

// The flags passed to ToggleCutScene are the ones the parking point uses for RotateAround. The
// manager is fetched after the wait, and particles and lights run even without one.
engine::Sequence ParkingBehaviour::LevelWon(float _delay) {
  co_await engine::Wait(_delay);
  GameManager* gm = GameManager::Instance();
  if (gm) {
    if (gm->selectedVehicleMisc) gm->selectedVehicleMisc->ToggleCutScene(true, true, false, false);
    if (gm->selectedVehicleRigidbody) gm->selectedVehicleRigidbody->constraints = kWonConstraints;
  }
  if (useVehicleLightBlinking && vehicleLightsBlinking) vehicleLightsBlinking->StartVehicleLightsBlinking();
  ToggleLevelWinParticles(true);
  if (gm) gm->LevelWin();
}

// Undoes the stopped clock and hidden arrow of ProcessWin and starts the count from zero; a glide
// event that arrives later hides the arrow and stops the clock again.
engine::Sequence ParkingBehaviour::ExitDelay() {
  co_await engine::Wait(kExitResetSeconds);
  elapsed = 0;
  if (arrowObj) arrowObj->SetActive(true);
  if (GameManager* gm = GameManager::Instance(); gm && gm->UseTimer) gm->timeRunning = true;
}

void ParkingBehaviour::ToggleLevelWinParticles(bool state) {
  for (const auto& p : levelWinParticles) {
    if (p) p->SetActive(state);
  }
}

}  // namespace parkwell

// ---------------------------------------------------------------- registration

template <>
struct engine::EnumNames<parkwell::PositionDropDown> {
  static constexpr std::pair<const char*, parkwell::PositionDropDown> values[] = {
      {"Center", parkwell::PositionDropDown::Center}, {"CurrentPosition", parkwell::PositionDropDown::CurrentPosition}};
};

namespace parkwell {

// center, currentPosition and invokeDelay are not registered: they serve as constants for the
// code.
ENGINE_REGISTER_TYPE(SetVehicleTransform) {
  type.Field("MoveTo", &SetVehicleTransform::MoveTo);
  type.Field("parkingPosition", &SetVehicleTransform::parkingPosition);
  type.Field("duration", &SetVehicleTransform::duration);
  type.Method("StartLerp", &SetVehicleTransform::StartLerp);
}

ENGINE_REGISTER_TYPE(ParkingBehaviour) {
  using P = ParkingBehaviour;
  type.Field("useProcessWin", &P::useProcessWin);
  type.Field("parkingDelay", &P::parkingDelay);
  type.Field("levelWinParticles", &P::levelWinParticles);
  type.Field("arrowObj", &P::arrowObj);
  // A setting here, read by ProcessWin and not written in this code, whereas the parking point
  // sets and clears its own isWining while running.
  type.Field("isWining", &P::isWining);
  type.Field("useVehicleLightBlinking", &P::useVehicleLightBlinking);
  type.Method("ProcessWin", &P::ProcessWin);
}

}  // namespace parkwell
