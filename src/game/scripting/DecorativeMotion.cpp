// Swing, spin, turning with the vehicle and random exercises.
#include "game/scripting/DecorativeMotion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/scripting/FrameInterval.h"

#include <cmath>
#include <numbers>

namespace parkwell {

namespace {
// A steady blend between two orientations along the shorter way round; `t` is clamped to 0..1.
engine::Quat BlendRotation(const engine::Quat& from, engine::Quat to, float t) {
  t = engine::Clamp01(t);
  // A quaternion and its negative stand for the same orientation. A negative dot product means the
  // blend would go the long way round, so the target's sign is flipped first.
  if (glm::dot(from, to) < 0) to = -to;
  // A weighted sum of two unit quaternions is generally shorter than one, and it must have unit
  // length again to be a pure rotation.
  return glm::normalize(from * (1 - t) + to * t);
}
}  // namespace

// Update offsets from this fixed point and not from the current position, so the swing does not
// drift.
void Oscillation::Start() { startingPosition = transform().position(); }

void Oscillation::Update() {
  // Also keeps the division below away from zero.
  if (period <= 0) return;
  const float cycles = static_cast<float>(time().time) / period;
  // Moves the sine from -1..1 to 0..1. With a period of 2 the factor is 0.5 at 0 s, 1 at 0.5 s and
  // 0 at 1.5 s, so the swing begins halfway along the movement and not at the starting position.
  movementFactor = std::sin(cycles * 2 * std::numbers::pi_v<float>) * 0.5f + 0.5f;
  transform().SetPosition(startingPosition + movementVector * movementFactor);
}

void rotateAnyObj::FixedUpdate() {
  engine::Vec3 axis;
  if (xx)
    axis = engine::kVecRight;
  else if (yy)
    axis = engine::kVecUp;
  else if (zz)
    axis = engine::kVecForward;
  else
    return;
  // Degrees for this step: a speed of 50 over 0.02 s turns the object by 1 degree.
  const float step = speed * time().deltaTime;
  if (forword)
    transform().Rotate(axis * -step);
  else if (reverse)
    transform().Rotate(axis * step);
}

// The manager's selected vehicle replaces a transform that was assigned beforehand. An assigned
// one is kept when there is no selected vehicle, and the error is logged only when neither exists.
void LookAtPlayer::Start() {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->selectedVehicle) {
    playerTransform = &manager->selectedVehicle->transform();
  } else if (!playerTransform) {
    engine::log::Error("{}: LookAtPlayer found no spawned player vehicle to turn with", sceneObject().path());
  }
}

void LookAtPlayer::Update() {
  if (!OnIntervalFrame(time().frameCount, interval) || !playerTransform) return;
  if (glm::distance(playerTransform->position(), transform().position()) >= distance) return;
  // Copies the vehicle's orientation and does not aim at its position. Each update covers a share
  // of the remaining turn, for example 5 * 0.02 = 0.1 of it, so the motion slows as the two line
  // up. A long frame is held to a full turn by the clamp in BlendRotation.
  transform().SetRotation(
      BlendRotation(transform().rotation(), playerTransform->rotation(), lerpDuration * time().deltaTime));
}

void PlayRandomAnimation::Start() {
  animator = GetComponent<engine::Animator>();
  if (!animator) {
    engine::log::Error("{}: PlayRandomAnimation needs an animator on its object", sceneObject().path());
    return;
  }
  StartSequence(Exercise());
}

// The wait comes first, so the first exercise begins one `animationTime` after Start. It also
// means that the `continue` for a lost animator goes back to waiting instead of looping within one
// frame.
engine::Sequence PlayRandomAnimation::Exercise() {
  for (;;) {
    co_await engine::Wait(animationTime);
    if (!animator) continue;
    // Set before the trigger, so the index is already in place when the animator reacts to it.
    animator->SetInteger("exerciseIndex", random().Range(0, totalAnimations));
    animator->SetTrigger("exercise");
  }
}

ENGINE_REGISTER_TYPE(Oscillation) {
  type.Field("movementVector", &Oscillation::movementVector);
  type.Field("period", &Oscillation::period);
  type.Field("movementFactor", &Oscillation::movementFactor);
  type.Field("startingPosition", &Oscillation::startingPosition);
}

ENGINE_REGISTER_TYPE(rotateAnyObj) {
  type.Field("speed", &rotateAnyObj::speed);
  type.Field("xx", &rotateAnyObj::xx);
  type.Field("yy", &rotateAnyObj::yy);
  type.Field("zz", &rotateAnyObj::zz);
  type.Field("reverse", &rotateAnyObj::reverse);
  type.Field("forword", &rotateAnyObj::forword);
}

ENGINE_REGISTER_TYPE(LookAtPlayer) {
  type.Field("playerTransform", &LookAtPlayer::playerTransform);
  type.Field("distance", &LookAtPlayer::distance);
  type.Field("lerpDuration", &LookAtPlayer::lerpDuration);
  type.Field("interval", &LookAtPlayer::interval);
}

ENGINE_REGISTER_TYPE(PlayRandomAnimation) {
  type.Field("animationTime", &PlayRandomAnimation::animationTime);
  type.Field("totalAnimations", &PlayRandomAnimation::totalAnimations);
  type.Field("animator", &PlayRandomAnimation::animator);
}

}  // namespace parkwell
